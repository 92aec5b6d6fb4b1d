/*
 * Checks how clsPPStrings reads single values and whole sections from INI files, strips comments
 * from section lines and writes values. Most tests use the platform's profile service on files in
 * a temporary folder; a profile that throws shows how failures turn into error texts. The results
 * have opposite senses: getPPString returns true when it fails, getSecData and GetSection return
 * true when they succeed. The reason for a failure is then read from getError.
 */
#include "support/clsPPStrings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Factory.h"
#include "platform/ServiceError.h"
#include "tests/common/TempFolder.h"

using sorvane_tests::TempFolder;

namespace {

class PPStringsFixture : public ::testing::Test {
 protected:
  // Each call overwrites the same Sorvane.ini and returns a copy of the entries. It has empty
  // entries removed and cuts lines at the trailer, which is a space, a backslash and a star.
  std::vector<std::string> sectionOf(const std::string& iniText, const std::string& section = "Folder",
                                     const std::string& comments = "/;*#") {
    const std::string path = folder.write("Sorvane.ini", iniText);
    EXPECT_TRUE(ini.getSecData(path, section, comments, true, " \\*")) << ini.getError();
    return *ini.getSecDataColl();
  }

  TempFolder folder;
  platform::Services services = platform::createServices("SorvaneTest");
  clsPPStrings ini{services.profile};
};

// A profile whose reads fail, as a file that cannot be read.
class FailingProfile : public platform::PrivateProfile {
 public:
  std::string readValue(std::string_view, std::string_view, std::string_view, std::size_t,
                        const std::string&) override {
    // The three methods throw the same text, so the tests can tell which callers pass it on and
    // which replace it.
    throw platform::ServiceError(platform::errors::permissionDenied, "Permission denied");
  }
  std::string readSection(std::string_view, std::size_t, const std::string&) override {
    throw platform::ServiceError(platform::errors::permissionDenied, "Permission denied");
  }
  bool writeValue(std::string_view, std::string_view, std::string_view, const std::string&) override {
    throw platform::ServiceError(platform::errors::permissionDenied, "Permission denied");
  }
};

}  // namespace

TEST_F(PPStringsFixture, GetPPStringFindsAKeyOrSaysItIsMissing) {
  const std::string path = folder.write("a.ini", "[Options]\nName = \"Wert\"\nLeer=\n");
  std::string value = "old";
  // No section is named, yet the key is found in [Options]. Case is ignored, and the blanks around
  // the equals sign and the quotes are dropped.
  EXPECT_FALSE(ini.getPPString(path, "name", value));
  EXPECT_EQ(value, "Wert");
  EXPECT_EQ(ini.getError(), "");
  // A key without a value is found and gives an empty text; it is not an error. The old "Wert"
  // must not remain.
  EXPECT_FALSE(ini.getPPString(path, "Leer", value));
  EXPECT_EQ(value, "");
  EXPECT_TRUE(ini.getPPString(path, "Missing", value));
  EXPECT_EQ(value, "");
  EXPECT_EQ(ini.getError(), "*Err*");
  EXPECT_TRUE(ini.getPPString(folder.file("none.ini"), "Name", value));
}

TEST_F(PPStringsFixture, CommentsEmptyLinesAndTrailersAreRemoved) {
  // A comment character counts at the start of a line, after leading blanks, so "  ; Kommentar"
  // goes and "a;b" stays. The trailer needs its space: "D:\Zeichnungen \* alt" is cut to
  // "D:\Zeichnungen", but "D:\Zeichnungen\*" is kept whole. Equal lines are not merged.
  const auto entries = sectionOf(
      "[Folder]\n  ; Kommentar\n#x\n\n   \n*star\n/x\na;b\na#b\n"
      "D:\\Zeichnungen \\* alt\nD:\\Zeichnungen\\*\nX \\* \nsame\nsame\n[Other]\nnot this\n");
  const std::vector<std::string> expected = {"a;b",  "a#b", "D:\\Zeichnungen", "D:\\Zeichnungen\\*", "X",
                                             "same", "same"};
  EXPECT_EQ(entries, expected);
  // Where "/" begins every path the callers leave it out of the comment characters.
  EXPECT_EQ(sectionOf("[Folder]\n/home/user/Zeichnungen/*\n", "Folder", ";*#"),
            std::vector<std::string>{"/home/user/Zeichnungen/*"});
}

TEST_F(PPStringsFixture, TrailerSearchIgnoresCaseAndEmptyEntriesCanBeKept) {
  const std::string path = folder.write("t.ini", "[S]\nabcREMdef\nkeep\n");
  // With the trailer "rem" the line "abcREMdef" is cut to "abc". The argument false keeps empty
  // entries.
  ASSERT_TRUE(ini.getSecData(path, "S", ";", false, "rem"));
  const std::vector<std::string> expected = {"abc", "keep", ""};  // the piece behind the last NUL
  EXPECT_EQ(*ini.getSecDataColl(), expected);
}

TEST_F(PPStringsFixture, MissingFileOrSectionGivesAnEmptyList) {
  // A missing file is no failure here: the call succeeds and the list is empty, just as for a
  // missing section.
  EXPECT_TRUE(ini.getSecData(folder.file("none.ini"), "Folder", "/;*#"));
  EXPECT_TRUE(ini.getSecDataColl()->empty());
  EXPECT_TRUE(sectionOf("[Sheetnames]\nA|B\n").empty());
}

TEST_F(PPStringsFixture, AHandedOutListStaysUnchangedByTheNextRead) {
  // The comma runs the read first and then takes the list itself, not a copy. The next read must
  // therefore build a new list; clearing and refilling the old one would change what an earlier
  // caller still holds.
  const auto first = (sectionOf("[Folder]\nfirst\n"), ini.getSecDataColl());
  sectionOf("[Folder]\nsecond\n");
  ASSERT_EQ(first->size(), 1U);
  EXPECT_EQ(first->front(), "first");
}

TEST_F(PPStringsFixture, ASectionIsCutAt4088Characters) {
  std::string lines;
  // Counting from 1000 keeps each line at 8 characters. With a NUL behind each, 500 lines need
  // 4500 characters and so exceed the limit: 454 * 9 = 4086 fit whole, and 2 more make 4088.
  for (int i = 0; i < 500; ++i)
    lines += "line" + std::to_string(1000 + i) + "\n";
  const std::string path = folder.write("big.ini", "[Big]\n" + lines);
  std::string raw;
  ASSERT_TRUE(ini.GetSection(path, "Big", raw));
  EXPECT_EQ(raw.size(), 4088U);
  ASSERT_TRUE(ini.getSecData(path, "Big", "/;*#"));
  const auto& entries = *ini.getSecDataColl();
  // 454 whole lines of 8 characters and a NUL, then 2 characters of the next.
  ASSERT_EQ(entries.size(), 455U);
  EXPECT_EQ(entries[453], "line1453");
  EXPECT_EQ(entries.back(), "li") << "the last line is cut short";
}

TEST(PPStringsFailures, ReadAndWriteFailuresBecomeErrorTexts) {
  clsPPStrings ini(std::make_shared<FailingProfile>());
  std::string value;
  EXPECT_TRUE(ini.getPPString("x.ini", "k", value));
  // A failed read looks like a missing key here, as the service's own text is not passed on.
  // GetSection and getSecData do keep that text.
  EXPECT_EQ(ini.getError(), "*Err*");
  std::string raw = "old";
  EXPECT_FALSE(ini.GetSection("x.ini", "S", raw));
  // The caller's old text is cleared on failure, so it cannot be taken for the section.
  EXPECT_EQ(raw, "");
  EXPECT_EQ(ini.getError(), "Permission denied");
  EXPECT_FALSE(ini.getSecData("x.ini", "S", "/;*#"));
  EXPECT_EQ(ini.getError(), "Permission denied");
  EXPECT_TRUE(ini.getSecDataColl()->empty());
  EXPECT_EQ(ini.WriteINI("x.ini", "S", "k", "v"), -1);
  EXPECT_EQ(ini.getError(), "Error in method WriteIni(): Permission denied");
}

TEST_F(PPStringsFixture, WriteIniCreatesTheValue) {
  const std::string path = folder.file("w.ini");
  // A result other than 0 is not proof enough, since a failed write gives -1. Reading the value
  // back shows that it arrived.
  EXPECT_NE(ini.WriteINI(path, "Options", "Key", "Value"), 0);
  std::string value;
  EXPECT_FALSE(ini.getPPString(path, "Key", value));
  EXPECT_EQ(value, "Value");
}
