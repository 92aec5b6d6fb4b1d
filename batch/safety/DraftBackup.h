#pragma once

#include <chrono>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/FileSystem.h"

// A backup that could not be made or put back, with the reason.
class BackupFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The size and content hash of a file's bytes, by which a copy is checked.
struct FileFingerprint {
  std::uint64_t size = 0;
  std::uint64_t hash = 0;

  static FileFingerprint of(const std::string& bytes);
  bool operator==(const FileFingerprint&) const = default;
};

// A copy of a draft's bytes that a run relies on: where it is, the size and hash of those bytes, and the
// draft's modification time when they were its content.
struct SecuredCopy {
  std::string path;
  FileFingerprint fingerprint;
  std::chrono::system_clock::time_point modified;
};

// Copies of drafts below one backup folder, under each draft's full path with its root (or drive) folded
// into a folder name: /home/u/a.dft -> DIR/root/home/u/a.dft, C:\x\a.dft -> DIR\C\x\a.dft,
// \\server\share\a.dft -> DIR\UNC\server\share\a.dft. A backup is never overwritten: when the draft has
// changed since its first backup, the copy of its bytes now goes beside it (a.2.dft, a.3.dft, ...), so
// that every state a run started from stays kept.
class DraftBackup {
 public:
  DraftBackup(std::string folder, platform::FileSystem& files);

  // Where the first backup of the draft goes.
  std::string backupPathOf(const std::string& draftPath) const;
  // The copy of the draft's bytes `original` that the run relies on: the first of its backups that holds
  // them, else a new one, made under the first free name (copied into a new temporary file, checked by
  // size and hash, then moved to that name). A link at a backup's name is refused. Throws BackupFailure.
  SecuredCopy secure(const std::string& draftPath, const FileFingerprint& original);
  // Puts the copy back over the draft at once (a temporary file in the draft's folder replaces it), dated
  // as the draft was. A copy that no longer holds the bytes it was made of is never put back. A failure
  // leaves the draft as it was. Throws BackupFailure.
  void restore(const std::string& draftPath, const SecuredCopy& copy);

 private:
  bool holds(const std::string& backup, const FileFingerprint& original);
  void createFolders(const std::string& path);
  void makeCopy(const std::string& draftPath, const std::string& backup, const FileFingerprint& original);
  // Copies the draft into a new temporary file beside `backup` and gives its path.
  std::string copyBeside(const std::string& draftPath, const std::string& backup);

  std::string m_folder;
  platform::FileSystem& m_files;
  std::mt19937_64 m_random{std::random_device{}()};
};
