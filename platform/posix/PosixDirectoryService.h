#pragma once

#include "platform/DirectoryService.h"

namespace platform::posix {

class PosixDirectoryService : public DirectoryService {
 public:
  std::unique_ptr<DirectoryCursor> open(const std::string& folder) override;
  std::int32_t attributes(const std::string& path) override;
  std::optional<FileIdentity> identity(const std::string& path) override;
  std::optional<EntryIdentity> entryIdentity(const std::string& path) override;
};

}  // namespace platform::posix
