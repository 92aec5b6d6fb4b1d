#include "support/clsDirectory.h"

#include <algorithm>
#include <exception>

#include "platform/Factory.h"
#include "support/Like.h"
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

}  // namespace

std::shared_ptr<PathList> makePathList() {
  return std::make_shared<PathList>(platform::pathsIgnoreCase() ? KeyComparison::IgnoreCase
                                                                : KeyComparison::Exact);
}

clsDirectory::clsDirectory(const platform::Services& services) : m_directories(services.directories) {}

bool clsDirectory::sammleDateien(std::string folder, std::shared_ptr<PathList>& list, std::string pattern,
                                 std::int32_t mask, std::int32_t /*spare: not read*/) {
  folder = mitTrenner(std::move(folder));
  sichereListe(list);
  const WildcardPattern namePattern(text::toLower(pattern));
  const std::unique_ptr<platform::DirectoryCursor> cursor = m_directories->open(folder);
  if (!cursor) return false;

  // A mask of 0 lets every entry pass, so its attributes need not be read.
  const platform::EntryDetail detail = mask == 0 ? platform::EntryDetail::name : platform::EntryDetail::all;
  platform::DirectoryEntry entry;
  try {
    while (cursor->nextWith(detail, entry)) {
      try {
        if (mask != 0 && (entry.attributes & mask) != mask) continue;
        if (!namePattern.matches(text::toLower(entry.name))) continue;
        const std::string path = folder + entry.name;
        list->add(path, path);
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
                                            bool& keyed) {
  folder = mitTrenner(std::move(folder));
  sichereListe(list);
  pattern = text::toLower(pattern);
  std::vector<platform::FileIdentity> pfad;
  if (const auto start = m_directories->identity(folder)) pfad.push_back(*start);
  return durchlaufeOrdner(folder, *list, keyed, pfad);
}

const std::string& clsDirectory::getError() const {
  return m_error;
}

bool clsDirectory::durchlaufeOrdner(const std::string& folder, PathList& list, bool keyed,
                                    std::vector<platform::FileIdentity>& pfad) {
  const std::unique_ptr<platform::DirectoryCursor> cursor = m_directories->open(folder);
  if (!cursor) return false;

  platform::DirectoryEntry entry;
  try {
    while (cursor->nextWith(platform::EntryDetail::folders, entry)) {
      try {
        if (!istOrdner(entry.attributes) || entry.name == "." || entry.name == "..") continue;
        const std::string path = folder + entry.name;
        if (keyed) {
          list.add(path, path);
        } else {
          list.add(path);
        }
        if (entry.attributes == platform::attributes::unreadable) continue;
        if (entry.identity && std::find(pfad.begin(), pfad.end(), *entry.identity) != pfad.end()) continue;
        if (entry.identity) pfad.push_back(*entry.identity);
        durchlaufeOrdner(mitTrenner(path), list, keyed, pfad);
        if (entry.identity) pfad.pop_back();
      } catch (const std::exception&) {
        // One entry that cannot be handled does not end the walk.
      }
    }
  } catch (const std::exception&) {
    // A listing that breaks off ends like one that is complete.
  }
  return true;
}

void clsDirectory::sichereListe(std::shared_ptr<PathList>& list) const {
  if (!list) list = makePathList();
}
