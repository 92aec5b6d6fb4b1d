#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "edgesim/Instance.h"
#include "edgesim/server/ClientConnection.h"
#include "edgesim/server/ListeningSocket.h"
#include "edgesim/server/SharedApplication.h"
#include "edgesim/server/WaitSet.h"
#include "platform/posix/FileDescriptor.h"

namespace edgesim::server {

struct ServerOptions {
  std::string socketPath;
  bool handleTermination = false;  // SIGTERM and SIGINT end run() cleanly
};

// Serves one application to any number of clients of this user over a Unix socket. The thread of run()
// accepts clients, lets started commands take effect on time and ends the server; each client is served
// on a thread of its own, and requests are served one at a time, in the order they get to the
// application. A peer of another user is refused.
class Server {
 public:
  // Binds the socket at once, so clients can connect as soon as this returns; throws with the reason.
  Server(std::shared_ptr<Instance> instance, ServerOptions options);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Runs until the application quits (its answer is sent first), stop() or a termination signal; then
  // closes every connection and removes the socket.
  void run();
  // From any thread.
  void stop();

  const std::string& socketPath() const { return m_options.socketPath; }
  std::size_t connectionCount() const { return m_connectionCount; }
  std::size_t liveHandles() const { return m_application.liveHandles(); }

 private:
  void acceptClients();
  // What is left of the pause in accepting (none when it is not paused), and resumes it once it is over.
  std::optional<std::chrono::milliseconds> acceptPauseLeft();
  void pauseAccepting();
  // Joins the connections whose clients have gone.
  void removeFinishedConnections();
  // Ends every connection once the answers it owes are sent, or the time for them is over.
  void endConnections();

  std::shared_ptr<Instance> m_instance;
  ServerOptions m_options;
  SharedApplication m_application;
  std::unique_ptr<ListeningSocket> m_listening;
  // After m_application, which their threads use until they are joined.
  std::vector<std::unique_ptr<ClientConnection>> m_connections;
  WaitSet m_waiting;
  platform::posix::FileDescriptor m_stopRead;
  platform::posix::FileDescriptor m_stopWrite;
  std::atomic<std::size_t> m_connectionCount = 0;
  // While out of descriptors the waiting client cannot be taken, and the listening socket stays readable:
  // it is left out of the wait until then, so the loop does not spin.
  std::optional<std::chrono::steady_clock::time_point> m_acceptPausedUntil;
};

}  // namespace edgesim::server
