#pragma once

#include <cstdint>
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

// Copies of drafts below one backup folder, under each draft's full path with its root (or drive) folded
// into a folder name: /home/u/a.dft -> DIR/root/home/u/a.dft, C:\x\a.dft -> DIR\C\x\a.dft,
// \\server\share\a.dft -> DIR\UNC\server\share\a.dft. The first backup of a draft is kept: a later run
// never overwrites it, so it stays the original.
class DraftBackup {
 public:
  DraftBackup(std::string folder, platform::FileSystem& files);

  std::string backupPathOf(const std::string& draftPath) const;
  // The draft's backup, made now (copied beside its place, checked by size and hash against `original`,
  // then moved into place) unless one exists. Throws BackupFailure.
  std::string secure(const std::string& draftPath, const FileFingerprint& original);
  // Copies the backup back over the draft and checks the result. Throws BackupFailure.
  void restore(const std::string& draftPath, const std::string& backupPath);

 private:
  void createFolders(const std::string& path);
  void copyChecked(const std::string& from, const std::string& to, const FileFingerprint& expected);

  std::string m_folder;
  platform::FileSystem& m_files;
};
