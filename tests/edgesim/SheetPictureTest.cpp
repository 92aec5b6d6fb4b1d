#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Drafts.h"
#include "EdgeSimFixture.h"
#include "edgesim/SheetPicture.h"
#include "platform/Factory.h"

namespace {

// Read independently of the writers: the records of an enhanced metafile by type, and its header.
struct Metafile {
  std::map<std::uint32_t, int> records;
  std::int32_t frame[4] = {};  // 0.01 mm
  std::uint32_t bytes = 0;     // as the header says
  std::uint32_t count = 0;
  std::vector<std::int32_t> fontHeights;  // lfHeight of each font made, in logical units
  bool wellFormed = true;
};

constexpr std::uint32_t emrHeader = 1, emrEof = 14, emrMoveTo = 27, emrEllipse = 42, emrArc = 45,
                        emrLineTo = 54, emrCreateFont = 82, emrTextOutW = 84;

std::uint32_t word(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

Metafile readMetafile(const std::string& bytes) {
  Metafile file;
  if (bytes.size() < 88 || word(bytes, 0) != emrHeader || word(bytes, 40) != 0x464D4520) {
    file.wellFormed = false;
    return file;
  }
  for (int i = 0; i < 4; ++i)
    file.frame[i] = static_cast<std::int32_t>(word(bytes, 24 + 4 * static_cast<std::size_t>(i)));
  file.bytes = word(bytes, 48);
  file.count = word(bytes, 52);
  for (std::size_t at = 0; at + 8 <= bytes.size();) {
    const std::uint32_t size = word(bytes, at + 4);
    if (size < 8 || size % 4 != 0 || at + size > bytes.size()) {
      file.wellFormed = false;
      break;
    }
    ++file.records[word(bytes, at)];
    if (word(bytes, at) == emrCreateFont && size >= 16)
      file.fontHeights.push_back(static_cast<std::int32_t>(word(bytes, at + 12)));
    at += size;
  }
  return file;
}

int total(const Metafile& file) {
  int sum = 0;
  for (const auto& [type, n] : file.records)
    sum += n;
  return sum;
}

TEST(SheetPictureTest, DrawsWhatIsSeenOnTheSheetWithinItsFrame) {
  edgesim::Sheet sheet;
  sheet.width = 0.42;
  sheet.height = 0.297;
  for (const auto& [name, shown] : {std::pair{"Default", true}, std::pair{"Hidden", false}}) {
    auto layer = std::make_shared<edgesim::Layer>();
    layer->name = name;
    layer->show = shown;
    sheet.layers.push_back(layer);
  }
  const auto object = [&](std::string text, std::vector<double> geometry, bool visible = true,
                          std::string layer = "Default") {
    auto drawn = std::make_shared<edgesim::DrawingObject>();
    const std::size_t points = geometry.size();
    drawn->kind = !text.empty() ? edgesim::ObjectKind::TextBox
                  : points == 4 ? edgesim::ObjectKind::Line2d
                                : edgesim::ObjectKind::Circle2d;
    drawn->text = std::move(text);
    drawn->geometry = std::move(geometry);
    drawn->visible = visible;
    drawn->layer = std::move(layer);
    sheet.objects.push_back(drawn);
  };
  object("", {0.01, 0.01, 0.41, 0.01});
  object("", {0.01, 0.01, 0.01, 0.287});
  object("", {0.2, 0.15, 0.05});                        // a circle
  object("", {0.2, 0.15, 0.08, 0.0, 1.5707963});        // an arc
  object("Größe Ω 图", {0.3, 0.02, 0.005});             // a text in its height
  object("ENTWURF", {0.2, 0.2}, false);                 // hidden: not drawn
  object("", {0.0, 0.0, 0.42, 0.297}, true, "Hidden");  // on a hidden layer: not drawn

  const auto metafiles = platform::createMetafileService();
  const std::string bytes = edgesim::sheetPicture(sheet, *metafiles);
  Metafile file = readMetafile(bytes);
  ASSERT_TRUE(file.wellFormed);
  EXPECT_EQ(file.bytes, bytes.size());
  EXPECT_EQ(static_cast<int>(file.count), total(file));
  EXPECT_EQ(file.records.at(emrEof), 1);
  EXPECT_EQ(file.records[emrLineTo], 2);
  EXPECT_EQ(file.records[emrMoveTo], 2);
  EXPECT_EQ(file.records[emrEllipse], 1);
  EXPECT_EQ(file.records[emrArc], 1);
  EXPECT_EQ(file.records[emrTextOutW], 1);
  // The text's capitals are 5 mm high, so its Arial font's em is 7 mm (capitals take 0.716 of it), in the
  // logical units of 0.1 mm.
  ASSERT_EQ(file.fontHeights.size(), 1u);
  EXPECT_NEAR(-file.fontHeights[0], 70, 1);
  // The frame is the sheet, in hundredths of a millimetre.
  EXPECT_NEAR(file.frame[2] - file.frame[0], 42000, 100);
  EXPECT_NEAR(file.frame[3] - file.frame[1], 29700, 100);

  const platform::BrowserPicture picture = metafiles->toBrowserPicture(bytes);
  if (picture.extension == "svg") {
    EXPECT_NE(picture.bytes.find("<svg"), std::string::npos);
    EXPECT_NE(picture.bytes.find("Größe Ω 图"), std::string::npos);
  } else {
    ASSERT_EQ(picture.extension, "png");
    EXPECT_EQ(picture.bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  }
  EXPECT_THROW(metafiles->toBrowserPicture("no metafile"), platform::ServiceError);
}

class CopyEmfTest : public EdgeSimFixture {};

TEST_F(CopyEmfTest, PutsTheSheetsPictureOnTheClipboardInPlaceOfWhatItHeld) {
  const solidedge::Variant document = open(write("Draft.dft", drafts::oldDraft));
  clipboard->write("copied objects");
  const solidedge::Variant sheet =
      document.get("Sections").get("BackgroundSection").get("Sheets").get("Item", 1);
  sheet.call("CopyEMFToClipboard");
  EXPECT_TRUE(clipboard->read().empty());
  const Metafile file = readMetafile(clipboard->readPicture());
  ASSERT_TRUE(file.wellFormed);
  EXPECT_GT(file.frame[2], 0);
  clipboard->write("copied again");
  EXPECT_TRUE(clipboard->readPicture().empty());
}

}  // namespace
