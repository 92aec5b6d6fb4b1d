#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "batch/BatchOptions.h"
#include "platform/FileSystem.h"

// The files that the run writes besides the drafts: the report, the journal and the backup folder. None
// of them is ever a draft of the run, whatever its name or the way it is reached.
class RunFiles {
 public:
  RunFiles(const BatchOptions& options, platform::FileSystem& files);

  // Why the run must not start: two of them name the same file, or one of them is a path given (a draft
  // or a scanned folder, `entries` as pathEntries gives them). None when they stand apart.
  std::optional<std::string> clash(const std::vector<std::string>& entries) const;
  // Of a collected draft: the option whose file it is (the report or the journal), by its identity, so
  // that a link or another spelling of the path is caught too; none for a draft of its own.
  std::optional<std::string> ownFileOptionOf(const std::string& draft) const;
  // Whether the collected draft lies in the backup folder, by the folders' identity.
  bool inBackupFolder(const std::string& draft);

 private:
  struct Named {
    std::string option;
    std::string path;  // absolute
  };

  std::vector<Named> all() const;
  bool sameAs(const std::string& path, const Named& own) const;
  bool folderInBackupFolder(const std::string& folder);

  platform::FileSystem& m_files;
  std::vector<Named> m_ownFiles;  // the report and the journal
  std::optional<Named> m_backupFolder;
  std::optional<bool> m_backupFolderExists;      // looked at once, when the drafts are collected
  std::map<std::string, bool> m_inBackupFolder;  // by folder path
};
