#include "batch/DraftBackup.h"

#include <filesystem>
#include <vector>

#include "batch/Shard.h"
#include "platform/Factory.h"
#include "platform/PathText.h"
#include "platform/ServiceError.h"

namespace {

std::string separator() {
  return std::string(1, platform::folderSeparator());
}

bool isSeparator(char c) {
  return c == platform::folderSeparator() || c == '/';
}

bool isNetworkPath(const std::string& path) {
  return path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1]);
}

// The absolute, normal form of a path. The long-path prefix (\\?\C:\..., \\?\UNC\server\...) names the
// same file as the path without it. A network path is absolute as it stands (the standard library would
// put it below the current drive), and ".." stops at its start.
std::string fullPath(std::string path) {
  const std::string longPrefix = separator() + separator() + "?" + separator();
  if (path.starts_with(longPrefix + "UNC" + separator()))
    path = separator() + separator() + path.substr(longPrefix.size() + 4);
  else if (path.starts_with(longPrefix))
    path = path.substr(longPrefix.size());
  if (!isNetworkPath(path))
    return platform::pathText(std::filesystem::absolute(platform::fileSystemPath(path)).lexically_normal());
  std::string rest = platform::pathText(platform::fileSystemPath(path.substr(2)).lexically_normal());
  const std::string up = ".." + separator();
  while (rest.starts_with(up))
    rest.erase(0, up.size());
  if (rest == "..") rest.clear();
  return separator() + separator() + rest;
}

// The path below the backup folder: the root or drive becomes the first folder name.
std::string foldedPath(const std::string& path) {
  const char slash = platform::folderSeparator();
  if (path.size() >= 2 && path[0] == slash && path[1] == slash) return "UNC" + separator() + path.substr(2);
  if (path.size() >= 2 && path[1] == ':') return path.substr(0, 1) + path.substr(2);
  if (!path.empty() && path[0] == slash) return "root" + path;
  return path;
}

std::string failureText(const platform::ServiceError& error) {
  return error.description();
}

}  // namespace

FileFingerprint FileFingerprint::of(const std::string& bytes) {
  return {bytes.size(), fnv1a64(bytes)};
}

DraftBackup::DraftBackup(std::string folder, platform::FileSystem& files)
    : m_folder(fullPath(folder)), m_files(files) {
  while (m_folder.size() > 1 && m_folder.back() == platform::folderSeparator())
    m_folder.pop_back();
}

std::string DraftBackup::backupPathOf(const std::string& draftPath) const {
  return m_folder + separator() + foldedPath(fullPath(draftPath));
}

std::string DraftBackup::secure(const std::string& draftPath, const FileFingerprint& original) {
  const std::string backup = backupPathOf(draftPath);
  if (m_files.fileExists(backup)) return backup;
  // A copy cut short stays beside the place as .partial and is never taken for a backup.
  const std::string partial = backup + ".partial";
  const auto discardPartial = [&] {
    try {
      if (m_files.fileExists(partial)) m_files.deleteFile(partial);
    } catch (const platform::ServiceError&) {
      // What is left beside the backup's place is never read as a backup.
    }
  };
  try {
    createFolders(platform::pathText(platform::fileSystemPath(backup).parent_path()));
    copyChecked(draftPath, partial, original);
    m_files.moveFile(partial, backup);
  } catch (const platform::ServiceError& error) {
    discardPartial();
    throw BackupFailure("no backup of " + draftPath + " in " + backup + ": " + failureText(error));
  } catch (const BackupFailure&) {
    discardPartial();
    throw;
  }
  return backup;
}

void DraftBackup::restore(const std::string& draftPath, const std::string& backupPath) {
  try {
    const FileFingerprint expected = FileFingerprint::of(m_files.readFile(backupPath));
    copyChecked(backupPath, draftPath, expected);
  } catch (const platform::ServiceError& error) {
    throw BackupFailure("the backup " + backupPath + " could not be put back: " + failureText(error));
  }
}

void DraftBackup::copyChecked(const std::string& from, const std::string& to,
                              const FileFingerprint& expected) {
  m_files.copyFile(from, to, true);
  const FileFingerprint copied = FileFingerprint::of(m_files.readFile(to));
  if (copied == expected) return;
  throw BackupFailure("the copy " + to + " differs from " + from + " (" + std::to_string(copied.size) +
                      " bytes, " + std::to_string(expected.size) + " expected)");
}

void DraftBackup::createFolders(const std::string& path) {
  std::vector<std::string> missing;
  std::filesystem::path folder = platform::fileSystemPath(path);
  while (!folder.empty() && !m_files.folderExists(platform::pathText(folder))) {
    missing.push_back(platform::pathText(folder));
    if (folder == folder.parent_path()) break;
    folder = folder.parent_path();
  }
  for (auto name = missing.rbegin(); name != missing.rend(); ++name)
    m_files.createFolder(*name);
}
