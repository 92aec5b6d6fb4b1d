#pragma once

#include "platform/ini/IniProfile.h"

namespace platform::posix {

// INI files through POSIX file I/O; new files are UTF-8 with LF line ends. A write through a link writes
// the file it leads to; a file without write-permission bits is read-only, for root as well.
class PosixPrivateProfile : public ini::IniProfile {
 public:
  PosixPrivateProfile();

 protected:
  std::optional<std::string> load(const std::string& file) override;
  void store(const std::string& file, std::string_view bytes) override;
};

}  // namespace platform::posix
