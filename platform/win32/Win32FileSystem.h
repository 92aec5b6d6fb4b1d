#pragma once

#include <string>

#include "platform/FileSystem.h"

namespace platform::win32 {

// The file-system service on Win32: wide functions with the "\\?\" form for long paths, the read-only
// attribute as Windows keeps it.
class Win32FileSystem : public FileSystem {
 public:
  bool fileExists(const std::string& path) override;
  bool folderExists(const std::string& path) override;
  bool isLink(const std::string& path) override;
  // By volume serial number and file index, so drive mappings, short names, links and letter case all
  // reach the same answer.
  bool sameFile(const std::string& a, const std::string& b) override;
  std::string tempFolder() override;
  std::uint64_t fileSize(const std::string& path) override;
  std::chrono::system_clock::time_point dateLastModified(const std::string& path) override;
  void deleteFile(const std::string& path) override;
  void deleteFolder(const std::string& path) override;
  void moveFile(const std::string& from, const std::string& to) override;
  void copyFile(const std::string& from, const std::string& to, bool overwrite) override;
  void copyToNewFile(const std::string& from, const std::string& to) override;
  void replaceFile(const std::string& path, std::string_view content,
                   std::chrono::system_clock::time_point modified) override;
  void createFolder(const std::string& path) override;
  std::vector<std::string> folderFiles(const std::string& folder) override;
  std::vector<std::string> subFolders(const std::string& folder) override;
  std::vector<Drive> drives() override;
  std::string driveName(const std::string& path) override;
  std::unique_ptr<AppendFile> openForAppend(const std::string& path) override;
  std::string readFile(const std::string& path) override;
};

}  // namespace platform::win32
