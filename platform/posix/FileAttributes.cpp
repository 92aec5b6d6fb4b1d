/*
 * Derives attribute bits and a device-and-inode identity from a status that the caller has already
 * fetched; a folder of mode 0555 gives 16 + 1 = 17.
 */
#include "platform/posix/FileAttributes.h"

namespace platform::posix {

std::int32_t fileAttributes(const struct stat& status) {
  std::int32_t bits = S_ISDIR(status.st_mode) ? attributes::folder : attributes::archive;
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) bits |= attributes::readOnly;
  return bits;
}

FileIdentity fileIdentity(const struct stat& status) {
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace platform::posix
