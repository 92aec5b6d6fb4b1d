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
#include "edgesim/server/RequestHandler.h"
#include "edgesim/server/WaitSet.h"
#include "platform/posix/FileDescriptor.h"

namespace edgesim::server {

struct ServerOptions {
  std::string socketPath;
  bool handleTermination = false;  // SIGTERM and SIGINT end run() cleanly
};

// Serves one application to any number of clients of this user over a Unix socket. One thread runs the
// loop; requests are served one at a time, in the order they arrive. A peer of another user is refused.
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
  std::size_t liveHandles() const { return m_liveHandles; }

 private:
  void acceptClients();
  // What is left of the pause in accepting (none when it is not paused), and resumes it once it is over.
  std::optional<std::chrono::milliseconds> acceptPauseLeft();
  // The time until the next started command is due (none when none waits), after letting those due take
  // effect.
  std::optional<std::chrono::milliseconds> untilNextCommand();
  // Watches the listening socket unless accepting is paused, and each connection for what it can take.
  void watchDescriptors(bool accepting);
  bool serve(ClientConnection& connection);  // false when the application has quit
  void sendPendingAnswers();
  void updateCounts();

  std::shared_ptr<Instance> m_instance;
  ServerOptions m_options;
  RequestHandler m_handler;
  std::unique_ptr<ListeningSocket> m_listening;
  std::vector<std::unique_ptr<ClientConnection>> m_connections;
  WaitSet m_waiting;
  platform::posix::FileDescriptor m_wakeRead;
  platform::posix::FileDescriptor m_wakeWrite;
  std::atomic<std::size_t> m_connectionCount = 0;
  std::atomic<std::size_t> m_liveHandles = 0;
  // While out of descriptors the waiting client cannot be taken, and the listening socket stays readable:
  // it is left out of the wait until then, so the loop does not spin.
  std::optional<std::chrono::steady_clock::time_point> m_acceptPausedUntil;
};

}  // namespace edgesim::server
