#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ProcessEntry {
  std::uint32_t id = 0;
  std::string exeName;  // file name of the executable, without folder
};

class ProcessService {
 public:
  virtual ~ProcessService() = default;
  // All running processes of this user (POSIX: the effective user id; Windows: user and session), zombies
  // left out; nullopt when no snapshot can be taken. Ended children that
  // this service started are reaped first; other children are left to whoever waits for them.
  virtual std::optional<std::vector<ProcessEntry>> snapshot() = 0;
  // Starts a command line as a new process (through /bin/sh -c on POSIX) and gives its id; throws
  // ServiceError when it cannot be started.
  virtual std::uint32_t start(const std::string& commandLine) = 0;
  virtual bool terminate(std::uint32_t id, std::int32_t exitCode) = 0;
  virtual std::string userName() = 0;  // the login name; empty when the platform has none
};

}  // namespace platform
