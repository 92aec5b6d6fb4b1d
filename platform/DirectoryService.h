#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

namespace attributes {
constexpr std::int32_t readOnly = 1;
constexpr std::int32_t folder = 16;
constexpr std::int32_t archive = 32;
constexpr std::int32_t unreadable = -1;  // attributes that cannot be read count as all bits set
}  // namespace attributes

// Identity of a file or folder on its file system (device and inode on POSIX, volume serial number and
// file index on Windows), so a walk can tell a link that leads back to a folder already on its path.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// Which file an entry of a listing is, as far as the listing tells it without opening the file, so that
// a file reached by two paths (through a folder link, or named twice) is found out. On POSIX it is the
// file's own identity: the inode that the listing gives with the device of its folder. On Windows, where
// a file's own identity costs an open per file, it is the identity of the folder with the name as the
// listing spells it: every folder link is told, two hard links of one file are not.
struct EntryIdentity {
  FileIdentity identity;
  std::string name;  // empty where `identity` is the file's own
  bool operator==(const EntryIdentity&) const = default;
};

struct EntryIdentityHash {
  std::size_t operator()(const EntryIdentity& entry) const noexcept {
    std::size_t hash = std::hash<std::string_view>()(entry.name);
    for (const std::uint64_t part : {entry.identity.device, entry.identity.inode})
      hash = (hash ^ std::hash<std::uint64_t>()(part)) * 1099511628211ull;
    return hash;
  }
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
  folders,  // the folder bit is exact, and entries whose attributes cannot be read have -1; the other
            // bits may be missing (0), and so may the identity
  name,     // attributes and identity are not read and must not be relied on
};

// One open listing (FindFirstFile / FindNextFile / FindClose); closed when destroyed.
class DirectoryCursor {
 public:
  virtual ~DirectoryCursor() = default;
  virtual bool next(DirectoryEntry& entry) = 0;  // false after the last entry
  // As next, reading only what `detail` asks for; a cursor that cannot save anything reads it all.
  virtual bool nextWith(EntryDetail /*detail*/, DirectoryEntry& entry) { return next(entry); }
  // The identity of the listed folder itself, links followed; read at most once. None when unreadable.
  virtual std::optional<FileIdentity> folderIdentity() = 0;
  // Which file `entry`, the one that next gave last, is; none when that cannot be read.
  virtual std::optional<EntryIdentity> entryIdentity(const DirectoryEntry& entry) = 0;
};

class DirectoryService {
 public:
  virtual ~DirectoryService() = default;
  // Every entry of the folder, "." and ".." included, in the platform's order; nullptr when the folder
  // cannot be listed.
  virtual std::unique_ptr<DirectoryCursor> open(const std::string& folder) = 0;
  virtual std::int32_t attributes(const std::string& path) = 0;  // -1 when unreadable
  virtual std::optional<FileIdentity> identity(const std::string& path) = 0;
  // Which file the path names, as a listing of its folder tells it of its entry (entryIdentity).
  virtual std::optional<EntryIdentity> entryIdentity(const std::string& path) = 0;
};

}  // namespace platform
