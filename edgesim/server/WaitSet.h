#pragma once

#include <signal.h>
#include <sys/epoll.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/posix/FileDescriptor.h"

namespace edgesim::server {

// The descriptors the server waits on, kept in the kernel between waits (epoll), so that a wait costs
// the same however many descriptors are watched and nothing is set up again for each one.
class WaitSet {
 public:
  // Throws std::runtime_error with the reason.
  WaitSet();

  // Waits for `events` (EPOLLIN, EPOLLOUT) on `fd` from now on; a hang-up or error is always reported.
  // Changes the kernel's set only when the events differ from those watched already.
  void watch(int fd, std::uint32_t events);
  // Before the descriptor is closed.
  void forget(int fd);

  // Waits until a descriptor is ready, the timeout passes (none: for ever) or a signal that `mask` lets
  // through arrives, with `mask` in place meanwhile; gives the ready ones (none after a timeout or a
  // signal) until the next wait. Throws std::runtime_error when the wait fails.
  std::span<const epoll_event> wait(std::optional<std::chrono::milliseconds> timeout, const sigset_t* mask);

 private:
  platform::posix::FileDescriptor m_epoll;
  std::vector<std::pair<int, std::uint32_t>> m_watched;
  std::array<epoll_event, 64> m_ready{};
};

}  // namespace edgesim::server
