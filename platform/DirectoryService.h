#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

namespace attributes {
constexpr std::int32_t readOnly = 1;
constexpr std::int32_t folder = 16;
constexpr std::int32_t archive = 32;
constexpr std::int32_t unreadable = -1;  // attributes that cannot be read count as all bits set
}  // namespace attributes

// Identity of a folder on its file system (device and inode on POSIX), so a walk can tell a link that
// leads back to a folder already on its path.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

struct DirectoryEntry {
  std::string name;                      // as the listing gives it
  std::int32_t attributes = 0;           // of the entry's full path, following links; -1 when unreadable
  std::optional<FileIdentity> identity;  // of the entry's full path, following links, when readable
};

// How much of each entry a walk needs beyond its name, so that a listing can spare the status read of
// entries whose details do not matter.
enum class EntryDetail {
  all,      // attributes and identity as next gives them
  folders,  // exact for folders and for entries whose attributes cannot be read (-1); any other entry
            // has attributes without the folder bit (possibly 0) and may lack its identity
  name,     // attributes and identity are not read and must not be relied on
};

// One open listing (FindFirstFile / FindNextFile / FindClose); closed when destroyed.
class DirectoryCursor {
 public:
  virtual ~DirectoryCursor() = default;
  virtual bool next(DirectoryEntry& entry) = 0;  // false after the last entry
  // As next, reading only what `detail` asks for; a cursor that cannot save anything reads it all.
  virtual bool nextWith(EntryDetail /*detail*/, DirectoryEntry& entry) { return next(entry); }
};

class DirectoryService {
 public:
  virtual ~DirectoryService() = default;
  // Every entry of the folder, "." and ".." included, in the platform's order; nullptr when the folder
  // cannot be listed.
  virtual std::unique_ptr<DirectoryCursor> open(const std::string& folder) = 0;
  virtual std::int32_t attributes(const std::string& path) = 0;  // -1 when unreadable
  virtual std::optional<FileIdentity> identity(const std::string& path) = 0;
};

}  // namespace platform
