#pragma once

#include "platform/DirectoryService.h"
#include "platform/posix/FolderListing.h"

namespace platform::posix {

// One open listing; an entry's status is read relative to the open folder, and only when the detail
// asked for needs it: the listing's own entry type already tells plain folders and files apart.
class PosixDirectoryCursor : public DirectoryCursor {
 public:
  explicit PosixDirectoryCursor(FolderListing listing) : m_listing(std::move(listing)) {}

  bool next(DirectoryEntry& entry) override;
  bool nextWith(EntryDetail detail, DirectoryEntry& entry) override;

 private:
  void readStatus(const char* name, DirectoryEntry& entry) const;

  FolderListing m_listing;
};

}  // namespace platform::posix
