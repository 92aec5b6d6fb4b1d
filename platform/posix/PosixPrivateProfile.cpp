#include "platform/posix/PosixPrivateProfile.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/posix/AtomicFile.h"
#include "platform/posix/ErrnoError.h"
#include "platform/posix/FileContent.h"

namespace platform::posix {

namespace {

// The file that `path` names once every link on the way is followed, also when the last one leads to a
// file that does not exist yet; a write there leaves the links as they are.
std::string linkedFile(const std::string& path) {
  std::filesystem::path file(path);
  std::error_code error;
  // As many links as the system follows before it reports a loop.
  for (int link = 0; link < 40 && std::filesystem::is_symlink(file, error); ++link) {
    const std::filesystem::path target = std::filesystem::read_symlink(file, error);
    if (error) break;
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  return file.string();
}

// A file none of whose write-permission bits is set is read-only, as the read-only attribute on Windows,
// for root as well.
bool readOnly(const struct stat& status) {
  return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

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
  const std::string target = linkedFile(file);
  struct stat status {};
  if (::stat(target.c_str(), &status) == 0 && readOnly(status))
    throw errnoError(EACCES, "Cannot write", file);
  writeFileAtomically(target, bytes, 0644);
}

}  // namespace platform::posix
