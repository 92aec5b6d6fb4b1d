#pragma once

#include <sys/types.h>

#include <set>

#include "platform/ProcessService.h"

namespace platform::posix {

// The process census from /proc, of the processes of this user only (another user's copy of a program
// is no concern of this one), and process control by signals.
class PosixProcessService : public ProcessService {
 public:
  // The /proc folder to read; tests may point it elsewhere.
  explicit PosixProcessService(std::string procFolder = "/proc");

  std::optional<std::vector<ProcessEntry>> snapshot() override;
  std::uint32_t start(const std::string& commandLine) override;
  bool terminate(std::uint32_t id, std::int32_t exitCode) override;
  std::string userName() override;

 private:
  void reapEndedChildren();
  std::optional<ProcessEntry> entry(std::uint32_t id, int procFd, uid_t user) const;

  std::string m_procFolder;
  std::set<pid_t> m_children;  // started here and not yet reaped
};

}  // namespace platform::posix
