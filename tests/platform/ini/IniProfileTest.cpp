#include "platform/ini/IniProfile.h"

#include <map>

#include <gtest/gtest.h>

#include "platform/ServiceError.h"
#include "tests/platform/ini/IniReadCases.h"

namespace sorvane_tests {
namespace {

using namespace std::string_literals;

// The profile over files held in memory; "unreadable" stands for a file that exists but cannot be read.
class MemoryProfile : public platform::ini::IniProfile {
 public:
  explicit MemoryProfile(platform::ini::IniEncoding newFileEncoding = platform::ini::IniEncoding::utf8)
      : IniProfile(newFileEncoding, "\r\n") {}

  std::map<std::string, std::string> files;

 protected:
  std::optional<std::string> load(const std::string& file) override {
    if (file == "unreadable")
      throw platform::ServiceError(platform::errors::permissionDenied, "Permission denied");
    const auto found = files.find(file);
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
  void store(const std::string& file, std::string_view bytes) override {
    if (file == "unreadable")
      throw platform::ServiceError(platform::errors::permissionDenied, "Permission denied");
    files[file] = std::string(bytes);
  }
};

constexpr std::size_t buffer = 4090;

TEST(IniProfile, ReadsAsTheWindowsProfileFunctions) {
  for (const auto& read : iniReadCases()) {
    MemoryProfile profile;
    profile.files["a.ini"] = read.bytes;
    const std::string got = read.key ? profile.readValue(read.section, *read.key, "*Err*", buffer, "a.ini")
                                     : profile.readSection(read.section, buffer, "a.ini");
    EXPECT_EQ(got, read.expected) << read.name;
  }
}

TEST(IniProfile, FilesThatCannotBeReadGiveTheDefault) {
  MemoryProfile profile;
  EXPECT_EQ(profile.readValue("S", "k", "default", buffer, "missing"), "default");
  EXPECT_EQ(profile.readValue("S", "k", "default", buffer, "unreadable"), "default");
  EXPECT_EQ(profile.readSection("S", buffer, "unreadable"), "");
  EXPECT_FALSE(profile.writeValue("S", "k", "v", "unreadable"));
}

TEST(IniProfile, WriteKeepsEncodingLineEndsAndUnreadTails) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;  // once k=neu is set and added=1 is added in section S
  };
  const Case cases[] = {
      {"utf-8 mark", "\xEF\xBB\xBF[S]\r\nk=alt\r\n", "\xEF\xBB\xBF[S]\r\nk=neu\r\nadded=ä\r\n"},
      {"utf-16 le", utf16Bytes("[S]\r\nk=alt\r\n", false), utf16Bytes("[S]\r\nk=neu\r\nadded=ä\r\n", false)},
      {"utf-16 be", utf16Bytes("[S]\nk=alt\n", true), utf16Bytes("[S]\nk=neu\nadded=ä\n", true)},
      {"lone cr", "[S]\rk=alt\r", "[S]\rk=neu\radded=ä\r"},
      {"cr cr lf and other ends", "[S]\r\r\nk=alt\n[T]\rt=1", "[S]\r\r\nk=neu\nadded=ä\r\r\n[T]\rt=1\r\r\n"},
      {"nul tail of another line", "[S]\nx=1\0tail\nk=alt\0old\n"s, "[S]\nx=1\0tail\nk=neu\nadded=ä\n"s},
      {"blank lines before the next section", "[S]\nk=alt\n\n[T]\n", "[S]\nk=neu\nadded=ä\n\n[T]\n"},
      {"no line end at the end", "[S]\nk=alt", "[S]\nk=neu\nadded=ä\n"},
  };
  for (const auto& c : cases) {
    MemoryProfile profile;
    profile.files["a.ini"] = c.before;
    ASSERT_TRUE(profile.writeValue("S", "K", "neu", "a.ini")) << c.name;
    ASSERT_TRUE(profile.writeValue("s", "added", "ä", "a.ini")) << c.name;
    EXPECT_EQ(profile.files["a.ini"], c.after) << c.name;
    EXPECT_EQ(profile.readValue("S", "added", "", buffer, "a.ini"), "ä") << c.name;
  }
}

TEST(IniProfile, WriteCreatesTrimmedNamesThatReadBack) {
  MemoryProfile profile;
  ASSERT_TRUE(profile.writeValue(" PathAndTemplate ", "\tLastPath ", "C:\\Zeichnungen", "new.ini"));
  ASSERT_TRUE(profile.writeValue("Other", "k", "v", "new.ini"));
  EXPECT_EQ(profile.files["new.ini"], "[PathAndTemplate]\r\nLastPath=C:\\Zeichnungen\r\n[Other]\r\nk=v\r\n");
  EXPECT_EQ(profile.readValue("pathandtemplate", "lastpath", "", buffer, "new.ini"), "C:\\Zeichnungen");

  MemoryProfile wide(platform::ini::IniEncoding::utf16LittleEndian);
  ASSERT_TRUE(wide.writeValue("S", "k", "Größe", "new.ini"));
  EXPECT_EQ(wide.files["new.ini"], utf16Bytes("[S]\r\nk=Größe\r\n", false));
}

TEST(IniProfile, WriteRefusesTextsThatWouldNotReadBack) {
  MemoryProfile profile;
  for (const auto& [section, key, value] : {
           std::tuple{"S"s, "k"s, "two\nlines"s},
           {"S", "k", "cr\r"},
           {"S", "k", "a\0b"s},
           {"S", "a=b", "v"},
           {"S]", "k", "v"},
           {" ", "k", "v"},
           {"S", " ", "v"},
           {"S", ";k", "v"},
           {"S", " [k", "v"},
       }) {
    EXPECT_FALSE(profile.writeValue(section, key, value, "a.ini")) << section << "/" << key;
  }
  EXPECT_TRUE(profile.files.empty());
}

}  // namespace
}  // namespace sorvane_tests
