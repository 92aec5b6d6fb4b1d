#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Services.h"
#include "support/KeyedList.h"
#include "support/Like.h"

using PathList = KeyedList<std::string>;
// An empty list whose keys compare as the platform's paths do (Plan.dft and plan.dft are two files where
// letter case tells files apart).
std::shared_ptr<PathList> newPathList();

// What the walks of one collection (the batch's) share. The folder walk keeps, of each folder that it
// lists, the entries whose lower-cased names match the file pattern, so that collecting that folder's
// files needs no second listing. Every file collected is known by which file it is: a file reached again
// by another path (through a folder link, or named twice) is passed over, and the first path in walk
// order stays.
class FileCollection {
 public:
  explicit FileCollection(const std::string& filePattern);

  struct SameFile {
    std::string path;       // passed over
    std::string takenPath;  // the path by which the file was taken before
  };
  const std::vector<SameFile>& passedOver() const { return m_passedOver; }

 private:
  friend class clsDirectory;

  struct Listed {
    std::string name;
    std::optional<platform::EntryIdentity> identity;
  };

  // Appends the path of the file `identity` to `list` (the same list for every call) unless the file was
  // taken before: by another path it is passed over, by the same nothing happens. One path names one file,
  // so such a path is appended without a key; a file of unknown identity is appended under its path.
  bool take(PathList& list, std::string path, const std::optional<platform::EntryIdentity>& identity);

  std::string m_pattern;  // lower-cased
  WildcardPattern m_matcher;
  std::unordered_map<std::string, std::vector<Listed>> m_listed;  // by folder, with its closing separator
  // The files taken, with the position of their path in the list.
  std::unordered_map<platform::EntryIdentity, std::size_t, platform::EntryIdentityHash> m_taken;
  std::vector<SameFile> m_passedOver;
};

// Directory walks for the batch run: the folders below a folder, depth first, and the files of one
// folder that match a pattern. Both append to the caller's list and drop duplicates by key; given a
// collection, each folder is listed once and each file taken once (FileCollection).
class clsDirectory {
 public:
  explicit clsDirectory(const platform::Services& services);

  // A null list is replaced by a new one whose keys compare as the platform's paths do.
  bool sammleDateien(std::string folder, std::shared_ptr<PathList>& list, std::string pattern,
                     std::int32_t mask, std::int32_t spare, FileCollection* collection = nullptr);
  bool sammleUnterverzeichnisse(std::string folder, std::shared_ptr<PathList>& list, std::string& pattern,
                                std::int32_t& number, bool& keyed, FileCollection* collection = nullptr);
  // Appends a file named by its path (not found by a walk) to the collection's list, as sammleDateien
  // appends what it finds; false when it was there or is passed over.
  bool takeFile(const std::string& path, PathList& list, FileCollection& collection);
  const std::string& getError() const;

 private:
  // Walks the folder that `cursor` lists (given with its closing separator); `pfad` holds the identities
  // of the folders from the start folder down to this one, so a link back to one of them is listed but
  // not entered.
  void durchlaufeOrdner(const std::string& folder, platform::DirectoryCursor& cursor, PathList& list,
                        bool keyed, std::vector<platform::FileIdentity>& pfad, FileCollection* collection);
  void sichereListe(std::shared_ptr<PathList>& list) const;

  std::shared_ptr<platform::DirectoryService> m_directories;
  std::string m_error;
};
