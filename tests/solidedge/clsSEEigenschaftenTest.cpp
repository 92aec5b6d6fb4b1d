#include "solidedge/clsSEEigenschaften.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DocumentFiles.h"
#include "edgesim/Instance.h"
#include "platform/testing/TestPlatform.h"
#include "solidedge/automation/ObjectModelIds.h"

using solidedge::Variant;
namespace ids = solidedge::ids;

namespace {

// Values go in as raw JSON: a text brings its own quotes, as in R"("eins")", while a bare 2
// becomes a number. Names are not escaped, so they must not contain quotes or backslashes.
std::string propertySet(const std::string& name,
                        const std::vector<std::pair<std::string, std::string>>& values) {
  std::string json = R"({"name": ")" + name + R"(", "properties": [)";
  for (const auto& [property, value] : values) {
    // The text ends in '[' only before the first entry, so commas stand between entries and an
    // empty list stays valid.
    if (json.back() != '[') json += ", ";
    json += R"({"name": ")" + property + R"(", "value": )" + value + "}";
  }
  return json + "]}";
}

class PropertiesTest : public testing::Test {
 protected:
  // Opens a document with the given property sets (JSON objects) and gives it.
  Variant document(const std::vector<std::string>& sets) {
    std::string json = "[";
    // Once a set has been added the text is longer than its opening bracket, so only later sets
    // get a comma; no sets give "[]".
    for (const std::string& set : sets)
      json += (json.size() > 1 ? ", " : "") + set;
    // The counter gives each document its own file, because the table tests open several in the
    // same instance.
    std::string path = writeDocument(folder, "d" + std::to_string(++m_documents) + ".dft", 2, json + "]");
    instance.openDocument(path);
    return Variant(instance.application()).get(ids::application::ActiveDocument);
  }
  // Looks for the text anywhere in a member name or its arguments, whatever the outcome of the
  // call, so a failed attempt counts as well.
  bool journalMentions(const std::string& text) const {
    const auto& journal = instance.journal();
    return std::any_of(journal.begin(), journal.end(), [&](const edgesim::JournalEntry& entry) {
      return entry.member.find(text) != std::string::npos || entry.arguments.find(text) != std::string::npos;
    });
  }
  // Counts through the object model itself, so the check does not depend on the class under test.
  std::int32_t customCount(const Variant& SeDokument) {
    return SeDokument.get("Properties").call("Item", "Custom").get("Count").asInt();
  }

  sorvane_tests::TempFolder folder;
  platform::testing::TestPlatform platform;
  edgesim::Instance instance;
  // Declared after `platform`, whose services it takes when it is constructed.
  clsSEEigenschaften objEigenschaften{platform.services};

 private:
  int m_documents = 0;
};

}  // namespace

TEST_F(PropertiesTest, ReadsOnePropertyAsText) {
  Variant SeDokument = document({propertySet("Custom", {{"A", R"("eins")"}, {"B", "2"}, {"Leer", R"("")"}}),
                                 propertySet("Project", {{"ProjectName", R"("Welle")"}})});
  // A missing property, a missing set and an empty value all read as the empty text, and the
  // number 2 reads as "2".
  const struct {
    const char* set;
    const char* name;
    const char* value;
  } cases[] = {
      {"Custom", "A", "eins"}, {"Custom", "B", "2"},    {"Project", "ProjectName", "Welle"},
      {"Custom", "Leer", ""},  {"Custom", "Fehlt", ""}, {"Fehlt", "A", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.set) + "/" + c.name);
    EXPECT_EQ(objEigenschaften.lieferePropertie(SeDokument, c.set, c.name), c.value);
  }
  EXPECT_EQ(objEigenschaften.lieferePropertie(Variant(), "Custom", "A"), "");
  EXPECT_TRUE(platform.window->messages().empty());
}

// The set must still hold one property afterwards, and no call may mention "Add", which shows that
// the value was changed in place.
TEST_F(PropertiesTest, WriteChangesAnExistingPropertyAndCreatesNothing) {
  Variant SeDokument = document({propertySet("Custom", {{"A", R"("alt")"}})});
  instance.clearJournal();
  objEigenschaften.schreibePropertie(SeDokument, "Custom", "A", "neu");
  EXPECT_EQ(objEigenschaften.lieferePropertie(SeDokument, "Custom", "A"), "neu");
  EXPECT_EQ(customCount(SeDokument), 1);
  EXPECT_FALSE(journalMentions("Add"));
}

TEST_F(PropertiesTest, WriteCreatesAMissingPropertyWithTheText) {
  Variant SeDokument = document({propertySet("Custom", {{"A", R"("a")"}})});
  objEigenschaften.schreibePropertie(SeDokument, "Custom", "Neu", "007");
  // Reads the raw value instead of its text: "007" has to be stored as text, since a number would
  // lose the zeros.
  Variant value = SeDokument.get("Properties").call("Item", "Custom").call("Item", "Neu").get("Value");
  EXPECT_EQ(value, Variant("007"));
  EXPECT_EQ(customCount(SeDokument), 2);
  EXPECT_TRUE(platform.window->messages().empty());
}

TEST_F(PropertiesTest, WriteToAMissingSetTellsTheUserAndReturns) {
  Variant SeDokument = document({propertySet("Custom", {})});
  objEigenschaften.schreibePropertie(SeDokument, "Fehlt", "A", "x");
  ASSERT_EQ(platform.window->messages().size(), 1u);
  const auto& request = platform.window->messages()[0].request;
  EXPECT_EQ(request.text, "E 91 Object variable or With block variable not set");
  EXPECT_EQ(request.buttons, platform::MessageButtons::Ok);

  platform::Services withoutWindow = platform.services;
  // Without a window the same failure has nowhere to be shown; the call must still return without
  // throwing.
  withoutWindow.window = nullptr;
  clsSEEigenschaften(withoutWindow).schreibePropertie(SeDokument, "Fehlt", "A", "x");
}

TEST_F(PropertiesTest, WriteThatCanNeitherSetNorAddShowsTheAddFailure) {
  Variant SeDokument = document({propertySet("Custom", {})});
  // Setting fails because "A" does not exist, and adding it fails by this rule. The message must
  // carry the code and text given here.
  instance.failOn({"", "Add", 0, -1, solidedge::Failure(-2147467259, "Unspecified error")});
  objEigenschaften.schreibePropertie(SeDokument, "Custom", "A", "x");
  ASSERT_EQ(platform.window->messages().size(), 1u);
  EXPECT_EQ(platform.window->messages()[0].request.text, "E -2147467259 Unspecified error");
}

// SAPDescription from Custom wins unless it is empty or missing; then ProjectName from Project is
// taken, and without either the result is empty.
TEST_F(PropertiesTest, Designation) {
  const struct {
    std::vector<std::string> sets;
    const char* expected;
  } cases[] = {
      {{propertySet("Custom", {{"SAPDescription", R"("Welle")"}}),
        propertySet("Project", {{"ProjectName", R"("X")"}})},
       "Welle"},
      {{propertySet("Custom", {{"SAPDescription", R"("")"}}),
        propertySet("Project", {{"ProjectName", R"("X")"}})},
       "X"},
      {{propertySet("Project", {{"ProjectName", R"("X")"}})}, "X"},
      {{propertySet("Custom", {{"SAPDescription", R"("")"}}),
        propertySet("Project", {{"ProjectName", R"("")"}})},
       ""},
      {{}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(objEigenschaften.liefereBenennung(document(c.sets)), c.expected);
  }
}

// At most the last seven characters of SAPName are used: "ABCDEFGHIJ" gives "DEFGHIJ", while "ABC"
// stays whole. Characters count, not bytes: in UTF-8 the last seven bytes of "XÄÖÜßabc" would be
// just "Üßabc". The three separating spaces remain when parts are missing, so SAPPart alone gives
// two spaces, "000" and one space.
TEST_F(PropertiesTest, DocumentKeyJoinsFourPropertiesWithSpaces) {
  auto sap = [](const char* name) {
    return propertySet(
        "Custom",
        {{"SAPType", R"("DRW")"}, {"SAPName", name}, {"SAPPart", R"("000")"}, {"SAPVersion", R"("00")"}});
  };
  const struct {
    std::vector<std::string> sets;
    const char* expected;
  } cases[] = {
      {{sap(R"("ABCDEFGHIJ")")}, "DRW DEFGHIJ 000 00"},
      {{sap(R"("ABC")")}, "DRW ABC 000 00"},
      {{sap(R"("XÄÖÜßabc")")}, "DRW ÄÖÜßabc 000 00"},
      {{propertySet("Custom", {{"SAPPart", R"("000")"}})}, "  000 "},
      {{}, "   "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(objEigenschaften.liefereDISNummer(document(c.sets)), c.expected);
  }
}

// The order is DRAWING-MARA-MATNR, DokumentNummer, Document Number. An empty text counts as not
// set, so the search moves on to the next source.
TEST_F(PropertiesTest, MaterialNumberTakesTheFirstSourceThatIsSet) {
  const struct {
    std::vector<std::string> sets;
    const char* expected;
  } cases[] = {
      {{propertySet("Custom", {{"DRAWING-MARA-MATNR", R"("M1")"}}),
        propertySet("ProjectInformation", {{"DokumentNummer", R"("D1")"}})},
       "M1"},
      {{propertySet("ProjectInformation", {{"DokumentNummer", R"("D1")"}, {"Document Number", R"("D2")"}})},
       "D1"},
      {{propertySet("ProjectInformation", {{"DokumentNummer", R"("")"}, {"Document Number", R"("D2")"}})},
       "D2"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(objEigenschaften.liefereMaterialNummer(document(c.sets)), c.expected);
  }
}

TEST_F(PropertiesTest, MaterialNumberStopsAtTheFirstValue) {
  Variant SeDokument = document(
      {propertySet("ProjectInformation", {{"DokumentNummer", R"("D1")"}, {"Document Number", R"("D2")"}})});
  instance.clearJournal();
  EXPECT_EQ(objEigenschaften.liefereMaterialNummer(SeDokument), "D1");
  EXPECT_TRUE(journalMentions("DokumentNummer"));
  // "Document Number" is not part of "DokumentNummer", so the substring search can tell the two
  // reads apart.
  EXPECT_FALSE(journalMentions("Document Number"));
}
