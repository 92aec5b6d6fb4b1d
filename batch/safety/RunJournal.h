#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/FileSystem.h"
#include "run/report/DraftRecord.h"

// The record of finished drafts that lets a run be taken up again: one line per draft as it finishes
// (path, status, size and modification time of the file afterwards), appended and handed to the system at
// once, so a killed run loses at most the line of the draft it was in. Lines are JSON objects; a line cut
// short by a kill is ignored, and of several lines for one path the last counts. What it tells of a
// draft is what the journal said when it was opened (the earlier runs): a run takes each draft once, so
// the lines it writes itself are only kept on disk, and its memory does not grow with the drafts.
class RunJournal {
 public:
  // Reads the journal at `path` (none yet: empty) and opens it for appending. Throws ServiceError.
  RunJournal(std::string path, platform::FileSystem& files);
  ~RunJournal();
  RunJournal(const RunJournal&) = delete;
  RunJournal& operator=(const RunJournal&) = delete;

  // Whether a rerun passes over the draft: its last line says changed or unchanged and the file still has
  // the size and modification time of that line.
  bool finished(const std::string& draftPath);
  // Whether the draft's last line says failed.
  bool failedBefore(const std::string& draftPath) const;
  // Appends the draft's line with the file's size and time now, and the backup that the run relied on
  // for it (none: empty). Throws ServiceError.
  void append(const std::string& draftPath, DraftStatus status, const std::string& backup = {});
  // Marks a draft as taken: a line "started" that its finished line follows. A draft whose last line is
  // that mark was interrupted by the end of its run (a kill, a power cut).
  void begin(const std::string& draftPath);
  bool interrupted(const std::string& draftPath) const;

 private:
  struct Entry {
    std::string status;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds since the epoch
  };
  void read(const std::string& text);
  Entry stateOf(const std::string& draftPath, const std::string& status);
  void write(const std::string& draftPath, const Entry& entry, const std::string& backup = {});

  platform::FileSystem& m_files;
  std::map<std::string, Entry> m_entries;
  std::unique_ptr<platform::AppendFile> m_file;
};
