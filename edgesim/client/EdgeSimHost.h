#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edgesim/client/ServerProcess.h"
#include "solidedge/automation/ApplicationStart.h"
#include "solidedge/automation/Host.h"
#include "solidedge/automation/MemberNames.h"

namespace edgesim::client {
class Connection;
}

namespace edgesim {

struct EdgeSimHostOptions {
  std::string socketPath;  // empty: edgesim::socketPath()
  std::string executable;  // empty: EdgeSim next to the calling executable, else on PATH
  // How long a server this host started has to answer before it is ended (and started once more).
  std::chrono::milliseconds startTimeout = solidedge::activationLimit;
  std::vector<std::string> serveOptions;  // what a server this host starts is given after "serve"
  // How long a call that the busy application rejects is tried again before it fails.
  std::chrono::milliseconds busyLimit = std::chrono::seconds(60);
};

// Reaches "SolidEdge.Application" as the running EdgeSim server of this user. attach connects to the one
// that runs; start spawns a new one and waits until it answers. The host keeps one connection, shared by
// every object that came through it. A server that this host started keeps running when the host goes
// (the application decides when it quits); one that has ended is reaped.
class EdgeSimHost : public solidedge::Host {
 public:
  explicit EdgeSimHost(EdgeSimHostOptions options = {});
  ~EdgeSimHost() override;
  EdgeSimHost(const EdgeSimHost&) = delete;
  EdgeSimHost& operator=(const EdgeSimHost&) = delete;

  // Fails with operationUnavailable "Operation unavailable" when no server answers.
  solidedge::ObjectRef attach(std::string_view progId) override;
  // Fails with the reason when the server cannot be started. One that does not answer in time is ended and
  // started once more; when that one does not answer either, the start fails with serverExecutionFailed.
  solidedge::ObjectRef start(std::string_view progId) override;
  void setMemberNotes(std::function<void(const std::string&)> notes) override;

  // Every call through this host, and the answer an attach waits for, ends by `deadline`: a call not
  // answered by then fails with callTimedOut (see client::Connection). None: calls wait as long as it takes.
  void setCallDeadline(std::optional<std::chrono::steady_clock::time_point> deadline);

  // The process id of the server this host is connected to (started or found); 0 when none.
  pid_t serverProcessId() const;

  // The requests its connection has sent and had answered (each a round trip); 0 when none.
  std::size_t roundTrips() const;

  // Processes this host started that have not been seen to end.
  std::vector<pid_t> startedProcesses();

 private:
  solidedge::ObjectRef startOnce();
  std::string socketPath() const;
  std::string executable() const;
  std::shared_ptr<client::Connection> waitUntilAnswering(client::ServerProcess& process);
  void reapEnded();
  void useConnection(std::shared_ptr<client::Connection> connection);

  EdgeSimHostOptions m_options;
  std::shared_ptr<client::Connection> m_connection;
  // Shared by the connections one after the other, so that what is noted of a name is noted once.
  std::shared_ptr<solidedge::MemberNames> m_memberNames = std::make_shared<solidedge::MemberNames>();
  std::vector<client::ServerProcess> m_started;
  std::optional<std::chrono::steady_clock::time_point> m_deadline;
};

}  // namespace edgesim
