#include "platform/posix/PosixDirectoryCursor.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/posix/FileAttributes.h"

namespace platform::posix {

bool PosixDirectoryCursor::next(DirectoryEntry& entry) {
  const dirent* found = ::readdir(m_listing.get());
  if (found == nullptr) return false;
  entry.name = found->d_name;
  struct stat status {};
  if (::fstatat(::dirfd(m_listing.get()), found->d_name, &status, 0) == 0) {
    entry.attributes = fileAttributes(status);
    entry.identity = fileIdentity(status);
  } else {
    entry.attributes = attributes::unreadable;
    entry.identity.reset();
  }
  return true;
}

}  // namespace platform::posix
