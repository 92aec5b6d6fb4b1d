#include <array>
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ExchangeWorld.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace ids = solidedge::ids;

namespace {

class FakeTextField : public TextField {
 public:
  std::string text() const override { return m_text; }
  void setText(const std::string& text) override { m_text = text; }

 private:
  std::string m_text;
};

// Sixteen fields in table order, and the struct of references to them that the operations take.
struct Fields {
  std::array<FakeTextField, 16> f;
  // The initialiser is positional, so the order of `f` must match the member order of the struct.
  // The result refers to `f` and must not outlive this object.
  NorlekSchriftfeldFelder felder() {
    return {f[0], f[1], f[2],  f[3],  f[4],  f[5],  f[6],  f[7],
            f[8], f[9], f[10], f[11], f[12], f[13], f[14], f[15]};
  }
};

// Zero-based positions in `Fields::f`. The texts "W1" to "W16" in the writing test count from one,
// so position 8 holds "W9".
constexpr std::size_t kPaName = 8;
constexpr std::size_t kK1Datum = 9;
constexpr std::size_t kMassStab = 14;

class TitleBlockTest : public ::testing::Test {
 protected:
  // A draft whose "Custom" set holds `custom` (a JSON array of properties), opened and active.
  solidedge::Variant openDraft(const std::string& custom, const std::string& name = "schriftfeld.dft") {
    const std::string path = world.folder.file(name);
    writeFile(path, R"({"edgesim": 2, "type": 2, "units": "mm", "properties": [
      {"name": "Custom", "properties": )" +
                        custom + R"(}], "blocks": [],
      "sections": {"working": [{"name": "Sheet1", "background": "BG", "form": 8, "width": 0.42,
      "height": 0.297, "layers": [], "objects": []}], "background": [{"name": "BG", "form": 8,
      "width": 0.42, "height": 0.297, "layers": [], "objects": []}]}})");
    return world.open(path);
  }

  std::map<std::string, std::string> custom(const solidedge::Variant& draft) {
    std::map<std::string, std::string> result;
    // Asks the open document, not the file on disk, so changes are seen without saving. If a name
    // occurred twice, the later value would win.
    for (const auto& property : draft.get(ids::draft::Properties).get("Item", "Custom").items())
      result[property.get("Name").asText()] = property.get("Value").asText();
    return result;
  }

  ExchangeWorld world;
  Fields fields;
};

// The "-" in the PA name gives way to "AB" from its MR- alternate, while the "-" in the scale
// stays, as that row has no fallback. The empty K1 date has no alternate in this draft and stays
// empty.
TEST_F(TitleBlockTest, ReadingFallsBackToTheAlternateOnlyForTheDateAndNameRows) {
  openDraft(R"([{"name": "DRAWING-PA-NAME", "value": "-"}, {"name": "MR-DRAWING-PA-NAME", "value": "AB"},
                {"name": "DRAWING-K1-DATUM", "value": ""},
                {"name": "DRAWING-CAD_MASSSTAB", "value": "-"},
                {"name": "DRAWING-DRAW-DESCRIPTION", "value": "Welle"}])");
  solidedge::Variant draft;
  // Text left in a field must not survive when the draft lacks its property, hence the empty
  // string expected below.
  fields.f[3].setText("vorher");
  EXPECT_FALSE(world.engine->leseNorlekSchriftfeldProperties(fields.felder(), draft));
  EXPECT_FALSE(draft.isNothing()) << "the caller receives the active document";
  EXPECT_EQ("Welle", fields.f[0].text());
  EXPECT_EQ("", fields.f[3].text());
  EXPECT_EQ("AB", fields.f[kPaName].text());
  EXPECT_EQ("", fields.f[kK1Datum].text());
  EXPECT_EQ("-", fields.f[kMassStab].text());
}

TEST_F(TitleBlockTest, WritingStoresADashForEmptyFieldsAndWritesTheAlternates) {
  const solidedge::Variant draft = openDraft("[]");
  for (std::size_t i = 0; i < fields.f.size(); ++i)
    fields.f[i].setText("W" + std::to_string(i + 1));
  fields.f[kK1Datum].setText("");
  // The operation takes the draft by a reference it may change, so it gets a copy and `draft`
  // stays const for the checks.
  solidedge::Variant given = draft;
  EXPECT_FALSE(world.engine->schreibeNorlekSchriftfeldProperties(fields.felder(), given));
  // The dash appears in the field itself as well as in both stored properties.
  EXPECT_EQ("-", fields.f[kK1Datum].text());
  const auto written = custom(draft);
  // 16 properties for the fields plus 6 MR- alternates.
  EXPECT_EQ(22u, written.size());
  EXPECT_EQ("-", written.at("DRAWING-K1-DATUM"));
  EXPECT_EQ("-", written.at("MR-DRAWING-K1-DATUM"));
  EXPECT_EQ("W1", written.at("DRAWING-DRAW-DESCRIPTION"));
  EXPECT_EQ("W9", written.at("MR-DRAWING-PA-NAME"));
  EXPECT_EQ("W16", written.at("DRAWING-CAD_ZUSATZMASSSTAB"));
  EXPECT_EQ(0u, written.count("MR-DRAWING-CAD_MASSSTAB"));
  EXPECT_TRUE(world.platform.window->messages().empty());
}

TEST_F(TitleBlockTest, CreatingGoesOnAfterARefusedAddAndReportsIt) {
  const solidedge::Variant draft = openDraft("[]");
  NorlekSchriftfeldWerte werte{"D",  "T",    "N",  "P",    "V",  "E",  "M",   "1.1.",
                               "PA", "2.2.", "K1", "3.3.", "NK", "St", "1:1", "2:1"};
  // Nothing is handed in, so finding the properties in the opened draft shows that the active
  // document was used.
  solidedge::Variant active;
  EXPECT_TRUE(world.engine->anlegenNorlekSchriftfeldProperties(werte, active));
  // Creating adds the 16 main properties without the alternates, unlike writing, which reaches 22.
  EXPECT_EQ(16u, custom(draft).size());
  EXPECT_EQ("1:1", custom(draft).at("DRAWING-CAD_MASSSTAB"));

  const solidedge::Variant other = openDraft("[]", "zweite.dft");
  // One refused add costs one property: 15 of 16 are created, the description is missing, and the
  // result turns false.
  world.instance->failOn({"PropertySet", std::to_string(ids::propertySet::Add), 0, 1,
                          solidedge::Failure(-2147467259, "refused")});
  solidedge::Variant given = other;
  EXPECT_FALSE(world.engine->anlegenNorlekSchriftfeldProperties(werte, given));
  const auto created = custom(other);
  EXPECT_EQ(15u, created.size());
  EXPECT_EQ(0u, created.count("DRAWING-DRAW-DESCRIPTION"));
}

// No draft is opened here, so the engine finds no active document to fall back on.
TEST_F(TitleBlockTest, WithoutAnyDocumentCreatingFailsAndReadingEmptiesTheFields) {
  solidedge::Variant none;
  EXPECT_FALSE(world.engine->anlegenNorlekSchriftfeldProperties(NorlekSchriftfeldWerte{}, none));
  fields.f[0].setText("alt");
  EXPECT_FALSE(world.engine->leseNorlekSchriftfeldProperties(fields.felder(), none));
  EXPECT_EQ("", fields.f[0].text());
  // The exception comes late: by then the empty field already holds its dash. The window has 22
  // messages over all three calls, as many as a full write stores properties.
  EXPECT_THROW(world.engine->schreibeNorlekSchriftfeldProperties(fields.felder(), none), solidedge::Failure);
  EXPECT_EQ("-", fields.f[0].text());
  EXPECT_EQ(22u, world.platform.window->messages().size());
}

}  // namespace
