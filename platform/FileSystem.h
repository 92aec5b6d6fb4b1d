#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Drive {
  std::string letter;
  std::int32_t type = 0;  // 3 = network drive
  std::string shareName;
};

// A file opened for appending (the run log). Writes go straight to the file. While it is open the file is
// held: no other writer opens it, and deleting it (deleteFile, by any program of ours) is refused; on
// Windows the share mode does this, on POSIX an advisory lock that our deletes respect.
class AppendFile {
 public:
  virtual ~AppendFile() = default;
  virtual void write(std::string_view bytes) = 0;  // throws ServiceError
  virtual void close() = 0;                        // throws ServiceError; later calls do nothing
};

// The file-system service. Failing operations throw ServiceError; the queries never throw.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual bool fileExists(const std::string& path) = 0;    // false for folders, the empty text, bad paths
  virtual bool folderExists(const std::string& path) = 0;  // false for files, the empty text, bad paths
  // Whether the path itself is a link (a symbolic link; on Windows any reparse point), wherever it leads.
  virtual bool isLink(const std::string& path) = 0;
  // Whether the two paths reach one file, whatever their spelling (links, "//", "/./", "..", and where
  // the platform has them drive mappings and short names): its identity on disk decides. Paths that
  // cannot be examined are the same only when their texts are equal.
  virtual bool sameFile(const std::string& a, const std::string& b) = 0;
  // The user's private temporary folder, without a closing separator. Throws when it cannot be made safe.
  virtual std::string tempFolder() = 0;

  virtual std::uint64_t fileSize(const std::string& path) = 0;
  virtual std::chrono::system_clock::time_point dateLastModified(const std::string& path) = 0;
  // Also when read-only; refused (permission denied) while an AppendFile holds it.
  virtual void deleteFile(const std::string& path) = 0;
  virtual void deleteFolder(const std::string& path) = 0;  // with all its content, read-only included
  virtual void moveFile(const std::string& from, const std::string& to) = 0;  // fails when `to` exists
  virtual void copyFile(const std::string& from, const std::string& to, bool overwrite) = 0;
  // Copies `from` into the file `to` that this call creates: any entry already at `to` (a file, a folder,
  // a link, even one that leads nowhere) refuses the copy as "file exists", and no link is followed there.
  // The copy keeps the source's modification time and is flushed to disk; a copy cut short is removed.
  virtual void copyToNewFile(const std::string& from, const std::string& to) = 0;
  // Replaces the file's content at once, as writeFileAtomically does (AtomicFile.h: through a temporary
  // file in the file's folder; the file keeps its mode, a link is written through), the new content dated
  // `modified`. A failure leaves the file as it was.
  virtual void replaceFile(const std::string& path, std::string_view content,
                           std::chrono::system_clock::time_point modified) = 0;
  virtual void createFolder(const std::string& path) = 0;  // fails when it exists or the parent is missing
  virtual std::vector<std::string> folderFiles(const std::string& folder) = 0;  // names of plain files
  virtual std::vector<std::string> subFolders(const std::string& folder) = 0;   // names of folders
  virtual std::vector<Drive> drives() = 0;                     // none where the platform has no drives
  virtual std::string driveName(const std::string& path) = 0;  // empty where the platform has no drives

  // Opens (creating it with mode 0600 where the platform has modes) for appending, never through a link;
  // refused (permission denied) while another AppendFile holds the file.
  virtual std::unique_ptr<AppendFile> openForAppend(const std::string& path) = 0;
  // Whole-file read as bytes; throws ServiceError.
  virtual std::string readFile(const std::string& path) = 0;
};

}  // namespace platform
