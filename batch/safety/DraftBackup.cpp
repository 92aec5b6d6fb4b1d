#include "batch/safety/DraftBackup.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/Factory.h"
#include "platform/PathText.h"
#include "platform/ServiceError.h"
#include "support/Hash.h"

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

// The name of the draft's further backups beside the first: a.dft -> a.2.dft (a name without an
// extension gets the number at its end).
std::string numberedPath(const std::string& first, int number) {
  const std::size_t nameStart = first.find_last_of(separator() + "/") + 1;
  const std::size_t dot = first.rfind('.');
  const bool extension = dot != std::string::npos && dot > nameStart;
  const std::string suffix = "." + std::to_string(number);
  return extension ? first.substr(0, dot) + suffix + first.substr(dot) : first + suffix;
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

SecuredCopy DraftBackup::secure(const std::string& draftPath, const FileFingerprint& original) {
  const std::string first = backupPathOf(draftPath);
  std::string backup = first;
  try {
    const auto modified = m_files.dateLastModified(draftPath);
    createFolders(platform::pathText(platform::fileSystemPath(first).parent_path()));
    for (int number = 2; m_files.fileExists(backup) || m_files.isLink(backup); ++number) {
      // A link could lead the copy, or the bytes put back, anywhere the run may write or read.
      if (m_files.isLink(backup))
        throw BackupFailure("no backup of " + draftPath + ": " + backup + " is a link");
      if (holds(backup, original)) return {backup, original, modified};
      backup = numberedPath(first, number);
    }
    makeCopy(draftPath, backup, original);
    return {backup, original, modified};
  } catch (const platform::ServiceError& error) {
    throw BackupFailure("no backup of " + draftPath + " in " + backup + ": " + failureText(error));
  }
}

void DraftBackup::restore(const std::string& draftPath, const SecuredCopy& copy) {
  const std::string notPutBack = "; the draft is left as it was";
  std::string bytes;
  try {
    bytes = m_files.readFile(copy.path);
  } catch (const platform::ServiceError& error) {
    throw BackupFailure("the backup " + copy.path + " could not be read: " + failureText(error) + notPutBack);
  }
  if (FileFingerprint::of(bytes) != copy.fingerprint)
    throw BackupFailure("the backup " + copy.path + " no longer holds the draft as it was" + notPutBack);
  try {
    m_files.replaceFile(draftPath, bytes, copy.modified);
  } catch (const platform::ServiceError& error) {
    throw BackupFailure("the backup " + copy.path + " could not be put back: " + failureText(error) +
                        notPutBack);
  }
}

bool DraftBackup::holds(const std::string& backup, const FileFingerprint& original) {
  return m_files.fileSize(backup) == original.size &&
         FileFingerprint::of(m_files.readFile(backup)) == original;
}

void DraftBackup::makeCopy(const std::string& draftPath, const std::string& backup,
                           const FileFingerprint& original) {
  // The copy is made in a new file of a short name of its own (a name near the length limit leaves no
  // room for a suffix), and takes the backup's name only once it is whole; a copy cut short stays hidden
  // beside it and is never taken for a backup.
  const std::string partial = copyBeside(draftPath, backup);
  try {
    const FileFingerprint copied = FileFingerprint::of(m_files.readFile(partial));
    if (copied != original)
      throw BackupFailure("no backup of " + draftPath + " in " + backup +
                          ": the copy differs from the draft (" + std::to_string(copied.size) + " bytes, " +
                          std::to_string(original.size) + " expected)");
    m_files.moveFile(partial, backup);
  } catch (...) {
    try {
      m_files.deleteFile(partial);
    } catch (const platform::ServiceError&) {
      // What is left beside the backup's place is never read as a backup.
    }
    throw;
  }
}

std::string DraftBackup::copyBeside(const std::string& draftPath, const std::string& backup) {
  const std::string folder = platform::pathText(platform::fileSystemPath(backup).parent_path());
  for (int attempt = 1;; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, ".partial-%08x", static_cast<unsigned>(m_random() & 0xffffffffu));
    const std::string partial = folder + separator() + name;
    try {
      m_files.copyToNewFile(draftPath, partial);
      return partial;
    } catch (const platform::ServiceError& error) {
      if (error.number() != platform::errors::fileExists || attempt == 100) throw;
    }
  }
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
