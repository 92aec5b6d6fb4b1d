#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/posix/FileDescriptor.h"

namespace edgesim::client {

// An EdgeSim server started by this process: spawned from an argument vector (never a shell) in a
// session of its own, with its standard error kept so an early exit can say why.
class ServerProcess {
 public:
  // Runs `executable serve options...` listening at `socketPath`; throws Failure when it cannot start.
  static ServerProcess spawn(const std::string& executable, const std::string& socketPath,
                             const std::vector<std::string>& options = {});

  ServerProcess(ServerProcess&&) noexcept = default;
  ServerProcess& operator=(ServerProcess&&) noexcept = default;
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  ~ServerProcess() = default;

  pid_t id() const { return m_id; }
  // The wait status once the process has ended (and been reaped), else nothing.
  std::optional<int> exitStatus();
  // What it wrote to standard error so far (a bounded amount).
  std::string errorOutput();
  // Stops collecting standard error; the process runs on.
  void detach() { m_errors.close(); }
  // SIGTERM, then SIGKILL after a grace period; reaps the process.
  void terminate();

 private:
  ServerProcess(pid_t id, platform::posix::FileDescriptor errors) : m_id(id), m_errors(std::move(errors)) {}

  pid_t m_id;
  platform::posix::FileDescriptor m_errors;
  std::string m_errorText;
  std::optional<int> m_status;
};

}  // namespace edgesim::client
