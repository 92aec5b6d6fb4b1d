#pragma once

#include <dirent.h>

#include <memory>

namespace platform::posix {

using FolderListing = std::unique_ptr<DIR, int (*)(DIR*)>;

// Opens the folder `path` (relative to the open folder `parent`, or AT_FDCWD) for readdir; `extraFlags`
// go to openat (O_NOFOLLOW). Empty with errno set when it cannot be listed.
FolderListing openListing(int parent, const char* path, int extraFlags = 0);

}  // namespace platform::posix
