#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/DirectoryService.h"
#include "platform/FileSystem.h"
#include "solidedge/automation/Automation.h"

// A file told apart from others as FileSystem::sameFile tells them: by its identity on disk when both
// have one, else by the texts of their paths. The identity is read once, so that comparing many paths
// with one file reads each path once.
struct KnownFile {
  static KnownFile of(std::string path, platform::DirectoryService& directories);
  bool isSameAs(const KnownFile& other) const;

  std::string path;
  std::optional<platform::FileIdentity> identity;
};

// The documents that an application has open at one moment, by their full names.
class OpenDocuments {
 public:
  // Of the application's documents collection; a collection that cannot be read gives none.
  static OpenDocuments of(const solidedge::Variant& documents);
  // Whether one of them is the file (as the file system compares paths).
  bool contains(const std::string& path, platform::FileSystem& files) const;
  // Their files, the identity of each read now.
  std::vector<KnownFile> files(platform::DirectoryService& directories) const;

 private:
  std::vector<std::string> m_names;
};
