#include "platform/posix/PosixPrivateProfile.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/posix/AtomicFile.h"
#include "platform/posix/ErrnoError.h"
#include "platform/posix/FileContent.h"

namespace platform::posix {

PosixPrivateProfile::PosixPrivateProfile() : IniProfile(ini::IniEncoding::utf8, "\n") {}

std::optional<std::string> PosixPrivateProfile::load(const std::string& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw errnoError(errno, "Cannot read", file);
  }
  return readAll(file);
}

void PosixPrivateProfile::store(const std::string& file, std::string_view bytes) {
  writeFileAtomically(file, bytes, 0644);
}

}  // namespace platform::posix
