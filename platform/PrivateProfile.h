#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The private-profile (INI) service with the behaviour of GetPrivateProfileString / Section and
// WritePrivateProfileString (the reading rules in ini/IniDocument.h). Files with a UTF-8 or UTF-16
// byte-order mark are read in that encoding, others as UTF-8 when valid, else as Windows-1252; texts are
// UTF-8 and sizes count characters (code points).
class PrivateProfile {
 public:
  virtual ~PrivateProfile() = default;

  // The key's value (trimmed, one pair of enclosing double or single quotes removed), or defaultText when
  // the file, section, key or the key's "=" is missing; at most bufferSize - 1 characters. Section and key
  // are trimmed and ignore case; the first of duplicate sections and keys wins.
  virtual std::string readValue(std::string_view section, std::string_view key, std::string_view defaultText,
                                std::size_t bufferSize, const std::string& file) = 0;
  // The section's lines in file order, each trimmed (blanks around "=" removed) and followed by a NUL;
  // lines that are empty or begin with ";" are dropped. Missing file or section gives "". A section that
  // does not fit is cut to bufferSize - 2 characters.
  virtual std::string readSection(std::string_view section, std::size_t bufferSize,
                                  const std::string& file) = 0;
  // Creates file, section or key as needed; false when it could not be written, and for a read-only file,
  // which stays as it was. Through a link the file that the link names is written; the link stays.
  virtual bool writeValue(std::string_view section, std::string_view key, std::string_view value,
                          const std::string& file) = 0;
};

}  // namespace platform
