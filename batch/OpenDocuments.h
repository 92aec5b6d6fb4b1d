#pragma once

#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "solidedge/automation/Automation.h"

// The documents that an application has open at one moment, by their full names.
class OpenDocuments {
 public:
  // Of the application's documents collection; a collection that cannot be read gives none.
  static OpenDocuments of(const solidedge::Variant& documents);
  // Whether one of them is the file (as the file system compares paths).
  bool contains(const std::string& path, platform::FileSystem& files) const;

 private:
  std::vector<std::string> m_names;
};
