// The portable INI reader against the Windows profile functions, file by file of one corpus.
#include <windows.h>

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/win32/WideText.h"
#include "platform/win32/Win32PrivateProfile.h"
#include "tests/common/TempFolder.h"
#include "tests/platform/ini/IniReadCases.h"

namespace sorvane_tests {
namespace {

using namespace std::string_literals;
using platform::win32::toUtf8;
using platform::win32::toWide;

constexpr DWORD buffer = 4090;

// Where the reader reads otherwise than Windows does, on purpose.
struct Choice {
  std::string_view caseName;
  std::string windowsGives;
  std::string_view why;
};

const Choice choices[] = {
    {"utf-8 without mark", "GrÃ¶ÃŸe",
     "Windows reads a file without a byte-order mark in the ANSI code page; the files that today's editors "
     "write are UTF-8 without a mark"},
    {"utf-16 le name", "*Err*",
     "Wine's profile functions ignore the case of ASCII letters only; names ignore the case of every letter, "
     "as Windows compares them"},
    {"asked section trimmed in a section read", "",
     "Windows trims the asked section name for a value but not for a section read; both are trimmed"},
    {"comment is no key", "x",
     "Windows takes \";Hidden=x\" as a key; a line that begins with \";\" is a comment for every read, so "
     "that commenting out a line hides it from values as from section reads"},
};

std::string windowsRead(const IniReadCase& read, const std::string& file) {
  std::wstring text(buffer, L'\0');
  const std::wstring section = toWide(read.section);
  const DWORD length =
      read.key ? ::GetPrivateProfileStringW(section.c_str(), toWide(*read.key).c_str(), L"*Err*", text.data(),
                                            buffer, toWide(file).c_str())
               : ::GetPrivateProfileSectionW(section.c_str(), text.data(), buffer, toWide(file).c_str());
  return toUtf8(std::wstring_view(text.data(), length));
}

TEST(IniAgainstWindows, CorpusReadsAsTheWindowsFunctionsExceptTheNamedChoices) {
  const TempFolder folder("sorvane-ini");
  platform::win32::Win32PrivateProfile reader;
  std::size_t index = 0;
  for (const auto& read : iniReadCases()) {
    // A file of its own for each read: Windows caches the file it read last.
    const std::string file = folder.file("case" + std::to_string(index++) + ".ini");
    std::ofstream(file, std::ios::binary) << read.bytes;
    const std::string ours = read.key ? reader.readValue(read.section, *read.key, "*Err*", buffer, file)
                                      : reader.readSection(read.section, buffer, file);
    EXPECT_EQ(ours, read.expected) << read.name;

    const auto choice = std::find_if(std::begin(choices), std::end(choices),
                                     [&](const Choice& c) { return c.caseName == read.name; });
    const std::string windows = windowsRead(read, file);
    if (choice != std::end(choices)) {
      EXPECT_EQ(windows, choice->windowsGives) << read.name << ": " << choice->why;
    } else {
      EXPECT_EQ(windows, read.expected) << read.name << " (Windows)";
    }
  }
}

TEST(IniAgainstWindows, WindowsReadsWhatTheWriterWrote) {
  const TempFolder folder("sorvane-ini");
  platform::win32::Win32PrivateProfile profile;
  for (const std::string& before :
       {""s, "\xEF\xBB\xBF[S]\r\nk=alt\r\n"s, utf16Bytes("[S]\r\nk=alt\r\n", false)}) {
    const std::string file = folder.file("written" + std::to_string(before.size()) + ".ini");
    if (!before.empty()) std::ofstream(file, std::ios::binary) << before;
    ASSERT_TRUE(profile.writeValue("S", "k", "Größe 'x'", file));
    ASSERT_TRUE(profile.writeValue("S", "added", "\"quoted\"", file));
    EXPECT_EQ(windowsRead({"", "", "S", "k", ""}, file), "Größe 'x'") << before;
    EXPECT_EQ(windowsRead({"", "", "S", "added", ""}, file), "quoted") << before;
  }
}

TEST(IniAgainstWindows, ReadOnlyFileIsNotWritten) {
  const TempFolder folder("sorvane-ini");
  platform::win32::Win32PrivateProfile profile;
  const std::string file = folder.file("read-only.ini");
  std::ofstream(file, std::ios::binary) << "[S]\r\nk=alt\r\n";
  ASSERT_TRUE(::SetFileAttributesW(toWide(file).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(profile.writeValue("S", "k", "neu", file));
  EXPECT_EQ(profile.readValue("S", "k", "", buffer, file), "alt");
  EXPECT_FALSE(profile.writeValue("S", "k", "neu", folder.file("missing\\a.ini")));
  EXPECT_EQ(profile.readValue("S", "k", "default", buffer, folder.path()), "default");
  ::SetFileAttributesW(toWide(file).c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
}  // namespace sorvane_tests
