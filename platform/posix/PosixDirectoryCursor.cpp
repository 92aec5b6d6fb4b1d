/*
 * Walks an open folder one entry per call and reads a status only where the asked detail and the
 * entry's type call for it. next and nextWith advance the same listing, so calls to them can be
 * mixed.
 */
#include "platform/posix/PosixDirectoryCursor.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/posix/FileAttributes.h"

namespace platform::posix {

namespace {

// Links are followed and some file systems leave the type open, so only these can turn out a folder.
bool mayBeFolder(unsigned char type) {
  return type == DT_DIR || type == DT_LNK || type == DT_UNKNOWN;
}

bool statusNeeded(EntryDetail detail, unsigned char type) {
  switch (detail) {
    case EntryDetail::all:
      return true;
    case EntryDetail::folders:
      return mayBeFolder(type);
    case EntryDetail::name:
      return false;
  }
  return true;
}

}  // namespace

bool PosixDirectoryCursor::next(DirectoryEntry& entry) {
  return nextWith(EntryDetail::all, entry);
}

bool PosixDirectoryCursor::nextWith(EntryDetail detail, DirectoryEntry& entry) {
  const dirent* found = ::readdir(m_listing.get());
  if (found == nullptr) return false;
  entry.name = found->d_name;
  if (statusNeeded(detail, found->d_type)) {
    readStatus(found->d_name, entry);
  } else {
    // Clears what an earlier call left in a reused entry. 0 stands for a status not read,
    // unreadable for one that failed.
    entry.attributes = 0;
    entry.identity.reset();
  }
  return true;
}

void PosixDirectoryCursor::readStatus(const char* name, DirectoryEntry& entry) const {
  struct stat status {};
  // Flag 0 follows links, so a link to a folder gets the folder's attributes and identity, and a
  // dangling link becomes unreadable.
  if (::fstatat(::dirfd(m_listing.get()), name, &status, 0) == 0) {
    entry.attributes = fileAttributes(status);
    entry.identity = fileIdentity(status);
  } else {
    entry.attributes = attributes::unreadable;
    entry.identity.reset();
  }
}

}  // namespace platform::posix
