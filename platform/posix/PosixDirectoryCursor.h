#pragma once

#include <optional>

#include "platform/DirectoryService.h"
#include "platform/posix/FolderListing.h"

namespace platform::posix {

// One open listing. The listing's own entry type tells plain folders and files apart, and its inode is
// the entry's identity, so an entry's status is read (relative to the open folder) only when the detail
// asked for needs it, or for a link or an entry of unknown type.
class PosixDirectoryCursor : public DirectoryCursor {
 public:
  explicit PosixDirectoryCursor(FolderListing listing) : m_listing(std::move(listing)) {}

  bool next(DirectoryEntry& entry) override;
  bool nextWith(EntryDetail detail, DirectoryEntry& entry) override;
  std::optional<FileIdentity> folderIdentity() override;
  std::optional<EntryIdentity> entryIdentity(const DirectoryEntry& entry) override;

 private:
  void readStatus(const char* name, DirectoryEntry& entry) const;

  FolderListing m_listing;
  std::optional<std::optional<FileIdentity>> m_folderIdentity;  // once read
  unsigned char m_type = 0;                                     // of the last entry
  ino_t m_inode = 0;                                            // of the last entry
  bool m_statusRead = false;  // the last entry's attributes and identity are its status
};

}  // namespace platform::posix
