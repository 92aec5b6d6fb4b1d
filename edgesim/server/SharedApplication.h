#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>

#include "edgesim/Instance.h"
#include "edgesim/server/ClientConnection.h"
#include "edgesim/server/RequestHandler.h"
#include "platform/posix/FileDescriptor.h"

namespace edgesim::server {

// The application as the server's thread and the connections' threads share it: every use of the
// instance, of a connection's handles and of their count is made under one lock, so requests are served
// one at a time. What the server's thread has to act on (a quit, a started command due sooner than it
// waits for, a connection that finished) makes wakeDescriptor() readable.
class SharedApplication final : public ClientConnection::Service {
 public:
  // Throws std::runtime_error with the reason.
  explicit SharedApplication(std::shared_ptr<Instance> instance);

  Served serve(const protocol::LineBuffer::Line& line, HandleTable& handles) override;
  void release(HandleTable& handles) override;
  void connectionFinished() override;

  solidedge::ObjectRef application() const { return m_application; }
  // Lets the started commands whose time has come take effect; gives the time until the next one is due
  // (none when none waits), which a request that makes one due sooner wakes the server's thread for.
  std::optional<std::chrono::milliseconds> runDueCommands();
  bool hasQuit();
  // No request is served from now on.
  void end();

  int wakeDescriptor() const { return m_wake.get(); }
  void clearWake();

  std::size_t liveHandles() const { return m_liveHandles; }

 private:
  void wake();
  void wakeForNextCommand();  // with the lock held

  std::shared_ptr<Instance> m_instance;
  solidedge::ObjectRef m_application;
  RequestHandler m_handler;
  std::mutex m_lock;
  bool m_ending = false;
  // When the server's thread wakes to run the next started command; none: it does not.
  std::optional<std::chrono::steady_clock::time_point> m_commandWake;
  platform::posix::FileDescriptor m_wake;
  std::atomic<std::size_t> m_liveHandles = 0;
};

}  // namespace edgesim::server
