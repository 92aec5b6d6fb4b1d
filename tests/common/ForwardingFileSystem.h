#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"

namespace sorvane_tests {

// A file system that hands every call to another one (the real one, usually); a test overrides just the
// call it fakes.
class ForwardingFileSystem : public platform::FileSystem {
 public:
  // Shares ownership of the inner object, so a test may keep its own pointer to it. It must not be
  // null: the methods use it unchecked.
  explicit ForwardingFileSystem(std::shared_ptr<platform::FileSystem> inner) : m_inner(std::move(inner)) {}

  bool fileExists(const std::string& path) override { return m_inner->fileExists(path); }
  bool folderExists(const std::string& path) override { return m_inner->folderExists(path); }
  bool isLink(const std::string& path) override { return m_inner->isLink(path); }
  bool sameFile(const std::string& a, const std::string& b) override { return m_inner->sameFile(a, b); }
  std::string tempFolder() override { return m_inner->tempFolder(); }
  std::uint64_t fileSize(const std::string& path) override { return m_inner->fileSize(path); }
  std::chrono::system_clock::time_point dateLastModified(const std::string& path) override {
    return m_inner->dateLastModified(path);
  }
  void deleteFile(const std::string& path) override { m_inner->deleteFile(path); }
  void deleteFolder(const std::string& path) override { m_inner->deleteFolder(path); }
  void moveFile(const std::string& from, const std::string& to) override { m_inner->moveFile(from, to); }
  void copyFile(const std::string& from, const std::string& to, bool overwrite) override {
    m_inner->copyFile(from, to, overwrite);
  }
  void copyToNewFile(const std::string& from, const std::string& to) override {
    m_inner->copyToNewFile(from, to);
  }
  void replaceFile(const std::string& path, std::string_view content,
                   std::chrono::system_clock::time_point modified) override {
    m_inner->replaceFile(path, content, modified);
  }
  void createFolder(const std::string& path) override { m_inner->createFolder(path); }
  std::vector<std::string> folderFiles(const std::string& folder) override {
    return m_inner->folderFiles(folder);
  }
  std::vector<std::string> subFolders(const std::string& folder) override {
    return m_inner->subFolders(folder);
  }
  std::vector<platform::Drive> drives() override { return m_inner->drives(); }
  std::string driveName(const std::string& path) override { return m_inner->driveName(path); }
  std::unique_ptr<platform::AppendFile> openForAppend(const std::string& path) override {
    return m_inner->openForAppend(path);
  }
  std::string readFile(const std::string& path) override { return m_inner->readFile(path); }

 private:
  // Private, so a derived fake reaches the wrapped object through the base method, for example
  // ForwardingFileSystem::readFile(path).
  std::shared_ptr<platform::FileSystem> m_inner;
};

}  // namespace sorvane_tests
