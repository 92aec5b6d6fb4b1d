/*
 * Opens a folder with openat and fdopendir; on success the DIR owns the descriptor, and closedir
 * closes both.
 */
#include "platform/posix/FolderListing.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform::posix {

FolderListing openListing(int parent, const char* path, int extraFlags) {
  const int fd = ::openat(parent, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC | extraFlags);
  if (fd < 0) return FolderListing(nullptr, ::closedir);
  DIR* listing = ::fdopendir(fd);
  if (listing == nullptr) {
    // close may change errno, from which callers build their error.
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return FolderListing(listing, ::closedir);
}

}  // namespace platform::posix
