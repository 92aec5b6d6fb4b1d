#include "platform/posix/PosixPrivateProfile.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/common/TempFolder.h"

namespace platform::posix {
namespace {

using sorvane_tests::readFile;
using sorvane_tests::TempFolder;

constexpr std::size_t buffer = 4090;

class PrivateProfileTest : public ::testing::Test {
 protected:
  std::string value(const std::string& file, std::string_view section, std::string_view key,
                    std::size_t size = buffer) {
    return profile.readValue(section, key, "*Err*", size, file);
  }

  TempFolder folder;
  PosixPrivateProfile profile;
};

TEST_F(PrivateProfileTest, ReadsValuesIgnoringCaseFirstOfDuplicatesWins) {
  const auto file = folder.write("a.ini",
                                 "; head\r\n"
                                 "[Inserts]\r\n"
                                 "modMain.DupFormsTerm = Doppelt \r\n"
                                 "\tQuoted=\t\"  in quotes  \" \r\n"
                                 "Half=\"open\r\n"
                                 "Dup=first\r\n"
                                 "dup=second\r\n"
                                 "Empty=\r\n"
                                 "NoEquals\r\n"
                                 ";Hidden=x\r\n"
                                 "[inserts]\r\n"
                                 "Later=only in the second\r\n");
  EXPECT_EQ(value(file, "Inserts", "modmain.DupFormsTerm"), "Doppelt");
  EXPECT_EQ(value(file, "INSERTS", "quoted"), "  in quotes  ");
  EXPECT_EQ(value(file, "Inserts", "Half"), "\"open");
  EXPECT_EQ(value(file, "Inserts", "DUP"), "first");
  EXPECT_EQ(value(file, "Inserts", "Empty"), "");
  EXPECT_EQ(value(file, "Inserts", "NoEquals"), "*Err*");
  EXPECT_EQ(value(file, "Inserts", ";Hidden"), "*Err*");
  EXPECT_EQ(value(file, "Inserts", "Later"), "*Err*");
  EXPECT_EQ(value(file, "Other", "Dup"), "*Err*");
}

TEST_F(PrivateProfileTest, ValuesAreCutToBufferSizeLessOneCharacters) {
  const auto file = folder.write("a.ini", "[S]\nk=äöüß\n");
  EXPECT_EQ(value(file, "S", "k", 3), "äö");
  EXPECT_EQ(value(file, "S", "k", 1), "");
  EXPECT_EQ(profile.readValue("S", "missing", "default", 4, file), "def");
}

TEST_F(PrivateProfileTest, SectionReadTrimsDropsCommentsAndEndsLinesWithNul) {
  const auto file = folder.write("a.ini",
                                 "[Folder]\n"
                                 "  a = b  \n"
                                 "\n"
                                 "  ; Kommentar\n"
                                 "   \n"
                                 "#x\n"
                                 "/x\n"
                                 "a;b\n"
                                 "plain line\n"
                                 "k = v = w\n"
                                 "[Next]\n"
                                 "n=1\n");
  EXPECT_EQ(profile.readSection("folder", buffer, file),
            std::string("a=b\0#x\0/x\0a;b\0plain line\0k=v = w\0", 33));
  EXPECT_EQ(profile.readSection("Missing", buffer, file), "");
}

TEST_F(PrivateProfileTest, LongSectionIsCutAtBufferSizeLessTwo) {
  std::string content = "[Big]\n";
  for (int i = 0; i < 50; ++i)
    content += "line" + std::string(95, static_cast<char>('a' + i % 26)) + "\n";
  const auto file = folder.write("a.ini", content);
  const std::string section = profile.readSection("Big", buffer, file);
  EXPECT_EQ(section.size(), 4088u);
  EXPECT_EQ(section.substr(0, 100), "line" + std::string(95, 'a') + '\0');
  EXPECT_EQ(section.back(), 'o');  // the 41st line, cut short

  const auto exact = folder.write("b.ini", "[S]\nabc\n");  // "abc\0" and the closing NUL fill 5
  EXPECT_EQ(profile.readSection("S", 5, exact), std::string("abc\0", 4));
  EXPECT_EQ(profile.readSection("S", 4, exact), "ab");
}

TEST_F(PrivateProfileTest, BadFilesReadAsMissingOrDecoded) {
  EXPECT_EQ(value(folder / "missing.ini", "S", "k"), "*Err*");
  EXPECT_EQ(profile.readSection("S", buffer, folder / "missing.ini"), "");
  EXPECT_EQ(value(folder.write("empty.ini", ""), "S", "k"), "*Err*");
  EXPECT_EQ(value(folder.path(), "S", "k"), "*Err*");  // a folder

  const auto latin = folder.write("latin.ini",
                                  "[Sch\xE4tze]\r\nGr\xD6\xDF"
                                  "e=\x80 5\r\n");
  EXPECT_EQ(value(latin, "SCHÄTZE", "größe"), "€ 5");

  const auto nul = folder.write("nul.ini", std::string("[S]\nk=a\0b\n\0\nm=2\n", 17));
  EXPECT_EQ(value(nul, "S", "k"), "a");  // a NUL ends its line
  EXPECT_EQ(value(nul, "S", "m"), "2");

  const std::string longValue(100000, 'x');
  const auto wide = folder.write("wide.ini", "[S]\nlong=" + longValue + "\nk=after\n" + longValue + "\n");
  EXPECT_EQ(value(wide, "S", "long"), std::string(4089, 'x'));
  EXPECT_EQ(profile.readValue("S", "long", "", 200000, wide), longValue);
  EXPECT_EQ(value(wide, "S", "k"), "after");
  EXPECT_EQ(profile.readSection("S", buffer, wide).size(), 4088u);
}

TEST_F(PrivateProfileTest, WriteCreatesFileSectionAndKey) {
  const auto file = folder / "new.ini";
  ASSERT_TRUE(profile.writeValue("PathAndTemplate", "LastPath", "/home/u/Zeichnungen", file));
  ASSERT_TRUE(profile.writeValue("PathAndTemplate", "ExchangeBy", "1", file));
  ASSERT_TRUE(profile.writeValue("Other", "k", "v", file));
  EXPECT_EQ(readFile(file), "[PathAndTemplate]\nLastPath=/home/u/Zeichnungen\nExchangeBy=1\n[Other]\nk=v\n");
  EXPECT_EQ(value(file, "pathandtemplate", "lastpath"), "/home/u/Zeichnungen");
}

TEST_F(PrivateProfileTest, WriteReplacesFirstKeyAndKeepsOtherLines) {
  const auto file = folder.write("a.ini",
                                 "; comment\r\n"
                                 "[A]\r\n"
                                 "Key = old\r\n"
                                 "key=duplicate\r\n"
                                 "\r\n"
                                 "[B]\r\n"
                                 "x=1\r\n");
  ::chmod(file.c_str(), 0640);
  ASSERT_TRUE(profile.writeValue("a", "KEY", "neu", file));
  ASSERT_TRUE(profile.writeValue("A", "added", "ä", file));
  EXPECT_EQ(readFile(file), "; comment\r\n[A]\r\nKey=neu\r\nkey=duplicate\r\nadded=ä\r\n\r\n[B]\r\nx=1\r\n");
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
}

// Found by fuzzing: a stray carriage return at a line's end stayed in the value, and a write turned it into a
// line end of its own. Each line keeps its own end through writes.
TEST_F(PrivateProfileTest, CarriageReturnsAtLineEndsAreLineEnds) {
  const auto file = folder.write("a.ini", "[S]\nA=1\r\r\nB=2\r");
  EXPECT_EQ(value(file, "S", "A"), "1");
  ASSERT_TRUE(profile.writeValue("S", "C", "3", file));
  ASSERT_TRUE(profile.writeValue("S", "C", "4", file));
  EXPECT_EQ(readFile(file), "[S]\nA=1\r\r\nB=2\rC=4\n");
  EXPECT_EQ(value(file, "S", "A"), "1");
  EXPECT_EQ(value(file, "S", "B"), "2");
  EXPECT_EQ(value(file, "S", "C"), "4");
}

TEST_F(PrivateProfileTest, WriteConvertsWindows1252ToUtf8) {
  const auto file = folder.write("a.ini", "[S]\nName=M\xFCller\n");
  ASSERT_TRUE(profile.writeValue("S", "Other", "1", file));
  EXPECT_EQ(readFile(file), "[S]\nName=Müller\nOther=1\n");
}

TEST_F(PrivateProfileTest, WriteToAReadOnlyFileFailsAndThroughALinkWritesTheLinkedFile) {
  const auto readOnly = folder.write("read-only.ini", "[S]\nk=old\n");
  ::chmod(readOnly.c_str(), 0444);
  EXPECT_FALSE(profile.writeValue("S", "k", "new", readOnly))
      << "as WritePrivateProfileString, root included";
  EXPECT_EQ(readFile(readOnly), "[S]\nk=old\n");

  std::filesystem::create_directory(folder / "real");
  const auto linked = folder.write("real/linked.ini", "[S]\nk=old\n");
  std::filesystem::create_symlink("real/linked.ini", folder / "relative.ini");
  std::filesystem::create_symlink(folder / "relative.ini", folder / "chain.ini");
  std::filesystem::create_symlink("real/later.ini", folder / "dangling.ini");
  ASSERT_TRUE(profile.writeValue("S", "k", "new", folder / "chain.ini"));
  ASSERT_TRUE(profile.writeValue("S", "k", "new", folder / "dangling.ini"));
  EXPECT_EQ(readFile(linked), "[S]\nk=new\n");
  EXPECT_EQ(readFile(folder / "real/later.ini"), "[S]\nk=new\n");
  for (const char* link : {"relative.ini", "chain.ini", "dangling.ini"})
    EXPECT_TRUE(std::filesystem::is_symlink(folder / link)) << link;

  std::filesystem::create_symlink(readOnly, folder / "to-read-only.ini");
  EXPECT_FALSE(profile.writeValue("S", "k", "new", folder / "to-read-only.ini"));
  EXPECT_EQ(readFile(readOnly), "[S]\nk=old\n");
}

TEST_F(PrivateProfileTest, WriteRefusesTextsThatWouldNotReadBack) {
  const auto file = folder / "a.ini";
  EXPECT_FALSE(profile.writeValue("S", "k", "two\nlines", file));
  EXPECT_FALSE(profile.writeValue("S", "a=b", "v", file));
  EXPECT_FALSE(profile.writeValue("S]", "k", "v", file));
  EXPECT_FALSE(profile.writeValue("S", "", "v", file));
  EXPECT_FALSE(profile.writeValue("S", "k", "v", folder / "missing/a.ini"));
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace platform::posix
