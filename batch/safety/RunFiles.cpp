#include "batch/safety/RunFiles.h"

#include <filesystem>

#include "batch/selection/PathArguments.h"
#include "platform/Factory.h"
#include "platform/PathText.h"
#include "platform/Unicode.h"

namespace {

namespace fs = std::filesystem;

std::string withoutTreeMarker(const std::string& entry) {
  return platform::pathRules().isTreeEntry(entry) ? absolutePath(entry.substr(0, entry.size() - 1)) : entry;
}

bool sameName(const std::string& a, const std::string& b) {
  return platform::pathRules().ignoreCase ? platform::equalsIgnoringCase(a, b) : a == b;
}

}  // namespace

RunFiles::RunFiles(const BatchOptions& options, platform::FileSystem& files) : m_files(files) {
  if (options.report) m_ownFiles.push_back({"--report", absolutePath(*options.report)});
  if (options.safety.journal) m_ownFiles.push_back({"--journal", absolutePath(*options.safety.journal)});
  if (options.safety.backupFolder)
    m_backupFolder = Named{"--backup", absolutePath(*options.safety.backupFolder)};
}

std::optional<std::string> RunFiles::clash(const std::vector<std::string>& entries) const {
  const std::vector<Named> own = all();
  for (std::size_t first = 0; first < own.size(); ++first) {
    for (std::size_t second = first + 1; second < own.size(); ++second) {
      if (sameAs(own[first].path, own[second]))
        return own[first].option + " and " + own[second].option + " name the same file: " + own[first].path;
    }
    for (const std::string& entry : entries) {
      if (sameAs(withoutTreeMarker(entry), own[first]))
        return own[first].option + ": " + own[first].path + " is a draft or folder of the run";
    }
  }
  return std::nullopt;
}

std::optional<std::string> RunFiles::ownFileOptionOf(const std::string& draft) const {
  const std::string name = platform::pathText(platform::fileSystemPath(draft).filename());
  for (const Named& own : m_ownFiles) {
    // The name first: an identity costs a look at both files.
    if (sameName(name, platform::pathText(platform::fileSystemPath(own.path).filename())) &&
        sameAs(draft, own))
      return own.option;
  }
  return std::nullopt;
}

bool RunFiles::inBackupFolder(const std::string& draft) {
  if (!m_backupFolder) return false;
  if (!m_backupFolderExists) m_backupFolderExists = m_files.folderExists(m_backupFolder->path);
  return *m_backupFolderExists &&
         folderInBackupFolder(platform::pathText(platform::fileSystemPath(draft).parent_path()));
}

std::vector<RunFiles::Named> RunFiles::all() const {
  std::vector<Named> own = m_ownFiles;
  if (m_backupFolder) own.push_back(*m_backupFolder);
  return own;
}

bool RunFiles::sameAs(const std::string& path, const Named& own) const {
  return sameName(absolutePath(path), own.path) || m_files.sameFile(path, own.path);
}

// Each folder of the drafts is looked at once, and so is each folder above it.
bool RunFiles::folderInBackupFolder(const std::string& folder) {
  if (const auto known = m_inBackupFolder.find(folder); known != m_inBackupFolder.end()) return known->second;
  const std::string parent = platform::pathText(platform::fileSystemPath(folder).parent_path());
  const bool inside = m_files.sameFile(folder, m_backupFolder->path) ||
                      (!parent.empty() && parent != folder && folderInBackupFolder(parent));
  m_inBackupFolder[folder] = inside;
  return inside;
}
