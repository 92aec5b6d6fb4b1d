#pragma once

#include "platform/DirectoryService.h"

namespace platform::win32 {

// Listings through FindFirstFileExW (basic information, large fetch); a folder's identity is its volume
// serial number and file index; an entry's (entryIdentity) is that of its folder with its name.
class Win32DirectoryService : public DirectoryService {
 public:
  std::unique_ptr<DirectoryCursor> open(const std::string& folder) override;
  std::int32_t attributes(const std::string& path) override;
  std::optional<FileIdentity> identity(const std::string& path) override;
  std::optional<EntryIdentity> entryIdentity(const std::string& path) override;
};

}  // namespace platform::win32
