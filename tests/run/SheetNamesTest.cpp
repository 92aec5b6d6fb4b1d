/*
 * Checks how configuration entries become old and new sheet names: one entry at a time in
 * teileEintrag, then a whole section in leseBlattnamen, which fills a map, logs what the rows mean
 * and hands back an error text. Rows and log lines keep the order of the entries, except that
 * invalid entries are logged ahead of the rest.
 */
#include "run/SheetNames.h"

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "platform/ServiceError.h"

namespace {

using SheetNames = RunFixture;

// Text after a second bar is dropped: "A|B|C" gives A and B, while "A||C" gives A and an empty new
// name.
TEST(teileEintrag, SplitsAtTheFirstBarAndTrimsBothNames) {
  const struct {
    const char* entry;
    SheetNamePair pair;
  } cases[] = {
      {"A3-Rahmen | Rahmen A3", {"A3-Rahmen", "Rahmen A3"}},
      {"A3-Rahmen", {"A3-Rahmen", ""}},
      {"A3-Rahmen|", {"A3-Rahmen", ""}},
      {"|Stempel", {"", "Stempel"}},
      {" | ", {"", ""}},
      {"A|B|C", {"A", "B"}},
      {"A||C", {"A", ""}},
      {"A3|-", {"A3", "-"}},  // the delete request is the row meaning's business
  };
  for (const auto& c : cases) {
    const SheetNamePair pair = teileEintrag(c.entry);
    EXPECT_EQ(pair.oldName, c.pair.oldName) << c.entry;
    EXPECT_EQ(pair.newName, c.pair.newName) << c.entry;
  }
}

TEST_F(SheetNames, OneRowPerEntryWithInvalidEntriesLoggedFirst) {
  // Six of these lines count as entries; the comment does not, and [Folder] ends the section. The
  // lone bar keeps its place as an empty row and is reported as entry 2. "C|-" asks for a
  // deletion, so its new name is cleared, while "-" on its own is taken as an old name.
  writeIni("[Sheetnames]\nA|B\n|\n  C|-  \n-\n|Stempel\nD \\* remark\n; comment\n[Folder]\n/x\n");
  SheetNameMap map{{}};
  std::string message = "left over";
  ASSERT_TRUE(leseBlattnamen(ini, iniFile, *texts, map, message));
  EXPECT_EQ(message, "");

  const SheetNameMap expected = {{"A", "B"}, {"", ""}, {"C", ""}, {"-", ""}, {"", "Stempel"}, {"D", ""}};
  ASSERT_EQ(map.size(), expected.size());
  for (std::size_t i = 0; i < map.size(); ++i) {
    EXPECT_EQ(map[i].oldName, expected[i].oldName) << i;
    EXPECT_EQ(map[i].newName, expected[i].newName) << i;
  }
  EXPECT_EQ(logLines(), (std::vector<std::string>{
                            nls("modMain.invalidEntry", {"2", "|"}), nls("modMain.replSheet", {"A", "B"}),
                            nls("modMain.noDelSupp", {"C"}), nls("modMain.leaveSheet", {"-"}),
                            nls("modMain.insertSheet", {"Stempel"}), nls("modMain.leaveSheet", {"D"})}));
}

TEST_F(SheetNames, MissingFileOrSectionLeavesTheMapAsPrepared) {
  for (const char* content : {"", "[Folder]\n/x\n"}) {
    // The first pass writes no file, the second a file without the section. In both the call
    // succeeds and the prepared empty row remains.
    if (*content != '\0') writeIni(content);
    SheetNameMap map{{}};
    std::string message;
    EXPECT_TRUE(leseBlattnamen(ini, iniFile, *texts, map, message)) << content;
    ASSERT_EQ(map.size(), 1u);
    EXPECT_TRUE(map[0].empty());
  }
  EXPECT_TRUE(logLines().empty());
}

// The real private-profile service, except that every section read fails as an unreadable file does.
class UnreadableSections : public platform::PrivateProfile {
 public:
  // Gives the default text whatever is asked; the failure comes from readSection alone.
  std::string readValue(std::string_view, std::string_view, std::string_view defaultText, std::size_t,
                        const std::string&) override {
    return std::string(defaultText);
  }
  std::string readSection(std::string_view, std::size_t, const std::string&) override {
    throw platform::ServiceError(platform::errors::permissionDenied, "Permission denied");
  }
  bool writeValue(std::string_view, std::string_view, std::string_view, const std::string&) override {
    return false;
  }
};

TEST_F(SheetNames, AReaderFailureGivesItsErrorText) {
  writeIni("[Sheetnames]\nA|B\n");
  clsPPStrings failing(std::make_shared<UnreadableSections>());
  SheetNameMap map{{}};
  std::string message;
  // The exception must not escape: its description becomes the message, and no row is added to the
  // map.
  EXPECT_FALSE(leseBlattnamen(failing, iniFile, *texts, map, message));
  EXPECT_EQ(message, "Permission denied");
  EXPECT_EQ(map.size(), 1u);
  EXPECT_TRUE(logLines().empty());
}

}  // namespace
