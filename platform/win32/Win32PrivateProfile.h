#pragma once

#include "platform/ini/IniProfile.h"

namespace platform::win32 {

// INI files through Win32 file I/O. New files are UTF-16 with a byte-order mark and CR LF line ends, which
// the Windows profile functions read as they are (they would read UTF-8 without a mark in the ANSI code
// page).
class Win32PrivateProfile : public ini::IniProfile {
 public:
  Win32PrivateProfile();

 protected:
  std::optional<std::string> load(const std::string& file) override;
  // Replaced at once (a temporary file in the same folder moved over it); a read-only file is refused.
  void store(const std::string& file, std::string_view bytes) override;
};

}  // namespace platform::win32
