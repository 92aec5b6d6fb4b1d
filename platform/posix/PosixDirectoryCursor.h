#pragma once

#include "platform/DirectoryService.h"
#include "platform/posix/FolderListing.h"

namespace platform::posix {

// One open listing; each entry's status is read relative to the open folder.
class PosixDirectoryCursor : public DirectoryCursor {
 public:
  explicit PosixDirectoryCursor(FolderListing listing) : m_listing(std::move(listing)) {}

  bool next(DirectoryEntry& entry) override;

 private:
  FolderListing m_listing;
};

}  // namespace platform::posix
