#pragma once

#include <string>

#include "platform/FileSystem.h"

namespace platform::posix {

// The file-system service on POSIX. `privateTempParent` is where the private temporary folder
// sorvane-<uid> is made when $XDG_RUNTIME_DIR is not set.
class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(std::string privateTempParent = "/tmp");

  bool fileExists(const std::string& path) override;
  bool folderExists(const std::string& path) override;
  bool isLink(const std::string& path) override;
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

 private:
  std::string m_privateTempParent;
};

}  // namespace platform::posix
