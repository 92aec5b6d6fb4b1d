#pragma once

#include "platform/DirectoryService.h"

namespace platform::win32 {

// Listings through FindFirstFileExW (basic information, large fetch); folder identity is the volume
// serial number and file index.
class Win32DirectoryService : public DirectoryService {
 public:
  std::unique_ptr<DirectoryCursor> open(const std::string& folder) override;
  std::int32_t attributes(const std::string& path) override;
  std::optional<FileIdentity> identity(const std::string& path) override;
};

}  // namespace platform::win32
