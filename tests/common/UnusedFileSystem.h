#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/ServiceError.h"

namespace sorvane_tests {

// A file system on which no file or folder exists and every other call fails with a ServiceError; a fake
// overrides just the calls its test expects.
class UnusedFileSystem : public platform::FileSystem {
 public:
  bool fileExists(const std::string&) override { return false; }
  bool folderExists(const std::string&) override { return false; }
  bool isLink(const std::string&) override { return false; }
  bool sameFile(const std::string& a, const std::string& b) override { return a == b; }
  std::string tempFolder() override { throw unused(); }
  std::uint64_t fileSize(const std::string&) override { throw unused(); }
  std::chrono::system_clock::time_point dateLastModified(const std::string&) override { throw unused(); }
  void deleteFile(const std::string&) override { throw unused(); }
  void deleteFolder(const std::string&) override { throw unused(); }
  void moveFile(const std::string&, const std::string&) override { throw unused(); }
  void copyFile(const std::string&, const std::string&, bool) override { throw unused(); }
  void copyToNewFile(const std::string&, const std::string&) override { throw unused(); }
  void replaceFile(const std::string&, std::string_view, std::chrono::system_clock::time_point) override {
    throw unused();
  }
  void createFolder(const std::string&) override { throw unused(); }
  std::vector<std::string> folderFiles(const std::string&) override { throw unused(); }
  std::vector<std::string> subFolders(const std::string&) override { throw unused(); }
  std::vector<platform::Drive> drives() override { throw unused(); }
  std::string driveName(const std::string&) override { throw unused(); }
  std::unique_ptr<platform::AppendFile> openForAppend(const std::string&) override { throw unused(); }
  std::string readFile(const std::string&) override { throw unused(); }

 protected:
  // Returns the error instead of throwing it, so that "throw unused();" at the call site can end a
  // method with a result type without a return statement.
  static platform::ServiceError unused() { return platform::ServiceError(5, "not in this fake"); }
};

}  // namespace sorvane_tests
