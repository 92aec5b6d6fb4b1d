#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sorvane_tests {

// One read of an INI file as the Windows profile functions give it, read with the default "*Err*" and a
// buffer of 4090 characters.
struct IniReadCase {
  std::string name;
  std::string bytes;               // the file
  std::string section;             // asked for as it stands
  std::optional<std::string> key;  // none: the whole section is read
  std::string expected;            // UTF-8: the value, or each line of the section followed by a NUL
};

// Line ends, byte-order marks and encodings, quotes, blanks, headers, NULs, duplicates, comments, long
// values and sections.
const std::vector<IniReadCase>& iniReadCases();

// UTF-8 text as UTF-16 bytes with a byte-order mark.
std::string utf16Bytes(const std::string& utf8, bool bigEndian);

}  // namespace sorvane_tests
