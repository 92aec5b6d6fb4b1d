#include "platform/posix/PosixDirectoryCursor.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/posix/FileAttributes.h"

namespace platform::posix {

namespace {

// Links are followed and some file systems leave the type open: only these need their status read.
bool typeIsOpen(unsigned char type) {
  return type == DT_LNK || type == DT_UNKNOWN;
}

bool statusNeeded(EntryDetail detail, unsigned char type) {
  switch (detail) {
    case EntryDetail::all:
      return true;
    case EntryDetail::folders:
      return typeIsOpen(type);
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
  m_type = found->d_type;
  m_inode = found->d_ino;
  m_statusRead = statusNeeded(detail, found->d_type);
  if (m_statusRead) {
    readStatus(found->d_name, entry);
  } else {
    entry.attributes = detail == EntryDetail::folders && found->d_type == DT_DIR ? attributes::folder : 0;
    entry.identity.reset();
  }
  return true;
}

std::optional<FileIdentity> PosixDirectoryCursor::folderIdentity() {
  if (!m_folderIdentity) {
    struct stat status {};
    m_folderIdentity.emplace();
    if (::fstat(::dirfd(m_listing.get()), &status) == 0) *m_folderIdentity = fileIdentity(status);
  }
  return *m_folderIdentity;
}

std::optional<EntryIdentity> PosixDirectoryCursor::entryIdentity(const DirectoryEntry& entry) {
  if (m_statusRead || typeIsOpen(m_type)) {
    DirectoryEntry read;
    if (!m_statusRead) readStatus(entry.name.c_str(), read);
    const std::optional<FileIdentity>& identity = m_statusRead ? entry.identity : read.identity;
    if (!identity) return std::nullopt;
    return EntryIdentity{*identity, {}};
  }
  const std::optional<FileIdentity> folder = folderIdentity();
  if (!folder) return std::nullopt;
  return EntryIdentity{{folder->device, static_cast<std::uint64_t>(m_inode)}, {}};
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
