#include "support/clsDirectory.h"

#include <algorithm>
#include <exception>

#include "platform/Factory.h"
#include "platform/Unicode.h"
#include "support/Text.h"

namespace {

// The folder with exactly one closing separator, so every path is folder + name.
std::string mitTrenner(std::string folder) {
  const platform::PathRules& rules = platform::pathRules();
  while (folder.size() > 1 && rules.isSeparator(folder.back()) &&
         rules.isSeparator(folder[folder.size() - 2])) {
    folder.pop_back();
  }
  return rules.withClosingSeparator(std::move(folder));
}

bool istOrdner(std::int32_t attributes) {
  return (attributes & platform::attributes::folder) != 0;
}

bool samePath(const std::string& a, const std::string& b) {
  return platform::pathsIgnoreCase() ? platform::equalsIgnoringCase(a, b) : a == b;
}

}  // namespace

FileCollection::FileCollection(const std::string& filePattern)
    : m_pattern(platform::toLower(filePattern)), m_matcher(m_pattern) {}

bool FileCollection::take(PathList& list, std::string path,
                          const std::optional<platform::EntryIdentity>& identity) {
  if (!identity) return list.addAsKey(std::move(path));
  // One path names one file, so a file taken once by identity needs no key for its path.
  const auto [taken, added] = m_taken.try_emplace(*identity, list.count() + 1);
  if (added) {
    list.add(std::move(path));
    return true;
  }
  // The same path again (a folder walked twice) is no second path of the file.
  const std::string& takenPath = list.item(taken->second);
  if (!samePath(takenPath, path)) m_passedOver.push_back({std::move(path), takenPath});
  return false;
}

clsDirectory::clsDirectory(const platform::Services& services) : m_directories(services.directories) {}

bool clsDirectory::sammleDateien(std::string folder, std::shared_ptr<PathList>& list, std::string pattern,
                                 std::int32_t mask, std::int32_t /*spare: not read*/,
                                 FileCollection* collection) {
  folder = mitTrenner(std::move(folder));
  sichereListe(list);
  pattern = platform::toLower(pattern);
  if (collection && mask == 0 && pattern == collection->m_pattern) {
    // What the folder walk saw of this folder stands for a second listing.
    const auto listed = collection->m_listed.find(folder);
    if (listed != collection->m_listed.end()) {
      for (const FileCollection::Listed& entry : listed->second)
        collection->take(*list, folder + entry.name, entry.identity);
      collection->m_listed.erase(listed);
      return true;
    }
  }
  const WildcardPattern namePattern(pattern);
  const std::unique_ptr<platform::DirectoryCursor> cursor = m_directories->open(folder);
  if (!cursor) return false;

  // A mask of 0 lets every entry pass, so its attributes need not be read.
  const platform::EntryDetail detail = mask == 0 ? platform::EntryDetail::name : platform::EntryDetail::all;
  platform::DirectoryEntry entry;
  std::string lowerName;
  try {
    while (cursor->nextWith(detail, entry)) {
      try {
        if (mask != 0 && (entry.attributes & mask) != mask) continue;
        if (!namePattern.mayMatchLowerCased(entry.name)) continue;
        platform::assignLowerCase(lowerName, entry.name);
        if (!namePattern.matches(lowerName)) continue;
        std::string path = folder + entry.name;
        if (collection) {
          collection->take(*list, std::move(path), cursor->entryIdentity(entry));
        } else {
          list->addAsKey(std::move(path));
        }
      } catch (const std::exception&) {
        // One entry that cannot be handled does not end the walk.
      }
    }
  } catch (const std::exception&) {
    // A listing that breaks off ends like one that is complete.
  }
  return true;
}

bool clsDirectory::sammleUnterverzeichnisse(std::string folder, std::shared_ptr<PathList>& list,
                                            std::string& pattern, std::int32_t& /*number: not read*/,
                                            bool& keyed, FileCollection* collection) {
  folder = mitTrenner(std::move(folder));
  sichereListe(list);
  pattern = platform::toLower(pattern);
  const std::unique_ptr<platform::DirectoryCursor> cursor = m_directories->open(folder);
  if (!cursor) return false;
  const std::optional<platform::FileIdentity> start = cursor->folderIdentity();
  std::vector<platform::FileIdentity> pfad;
  if (start) pfad.push_back(*start);
  durchlaufeOrdner(folder, *cursor, *list, keyed, pfad, collection);
  return true;
}

bool clsDirectory::takeFile(const std::string& path, PathList& list, FileCollection& collection) {
  return collection.take(list, path, m_directories->entryIdentity(path));
}

const std::string& clsDirectory::getError() const {
  return m_error;
}

void clsDirectory::durchlaufeOrdner(const std::string& folder, platform::DirectoryCursor& cursor,
                                    PathList& list, bool keyed, std::vector<platform::FileIdentity>& pfad,
                                    FileCollection* collection) {
  std::vector<FileCollection::Listed> files;
  platform::DirectoryEntry entry;
  std::string lowerName;
  try {
    while (cursor.nextWith(platform::EntryDetail::folders, entry)) {
      try {
        if (collection && collection->m_matcher.mayMatchLowerCased(entry.name)) {
          platform::assignLowerCase(lowerName, entry.name);
          if (collection->m_matcher.matches(lowerName))
            files.push_back({entry.name, cursor.entryIdentity(entry)});
        }
        if (!istOrdner(entry.attributes) || entry.name == "." || entry.name == "..") continue;
        const std::string path = folder + entry.name;
        // A folder whose attributes cannot be read is listed but not walked; one that cannot be listed
        // is in the list too.
        const bool readable = entry.attributes != platform::attributes::unreadable;
        const std::string subfolder = mitTrenner(path);
        const std::unique_ptr<platform::DirectoryCursor> inner =
            readable ? m_directories->open(subfolder) : nullptr;
        const std::optional<platform::FileIdentity> identity = inner ? inner->folderIdentity() : std::nullopt;
        if (keyed) {
          list.add(path, path);
        } else {
          list.add(path);
        }
        if (!inner) continue;
        if (identity && std::find(pfad.begin(), pfad.end(), *identity) != pfad.end()) continue;
        if (identity) pfad.push_back(*identity);
        durchlaufeOrdner(subfolder, *inner, list, keyed, pfad, collection);
        if (identity) pfad.pop_back();
      } catch (const std::exception&) {
        // One entry that cannot be handled does not end the walk.
      }
    }
  } catch (const std::exception&) {
    // A listing that breaks off ends like one that is complete.
  }
  if (collection) collection->m_listed[folder] = std::move(files);
}

void clsDirectory::sichereListe(std::shared_ptr<PathList>& list) const {
  if (!list) list = newPathList();
}

std::shared_ptr<PathList> newPathList() {
  return std::make_shared<PathList>(platform::pathsIgnoreCase() ? KeyComparison::IgnoreCase
                                                                : KeyComparison::Exact);
}
