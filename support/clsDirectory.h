#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "support/KeyedList.h"

using PathList = KeyedList<std::string>;

// An empty list of paths whose keys compare as the platform's file system compares paths.
std::shared_ptr<PathList> makePathList();

// Directory walks for the batch run: the folders below a folder, depth first, and the files of one
// folder that match a pattern. Both append to the caller's list and drop duplicates by key.
class clsDirectory {
 public:
  explicit clsDirectory(const platform::Services& services);

  // A null list is replaced by a new one whose keys compare as the platform's paths do.
  bool sammleDateien(std::string folder, std::shared_ptr<PathList>& list, std::string pattern,
                     std::int32_t mask, std::int32_t spare);
  bool sammleUnterverzeichnisse(std::string folder, std::shared_ptr<PathList>& list, std::string& pattern,
                                std::int32_t& number, bool& keyed);
  const std::string& getError() const;

 private:
  // Walks one folder (given with its closing separator); `pfad` holds the identities of the folders from
  // the start folder down to this one, so a link back to one of them is listed but not entered.
  bool durchlaufeOrdner(const std::string& folder, PathList& list, bool keyed,
                        std::vector<platform::FileIdentity>& pfad);
  void sichereListe(std::shared_ptr<PathList>& list) const;

  std::shared_ptr<platform::DirectoryService> m_directories;
  std::string m_error;
};
