#include "edgesim/server/WaitSet.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace edgesim::server {
namespace {

[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

}  // namespace

WaitSet::WaitSet() : m_epoll(::epoll_create1(EPOLL_CLOEXEC)) {
  if (!m_epoll.valid()) fail("Cannot create an epoll set");
}

void WaitSet::watch(int fd, std::uint32_t events) {
  auto watched =
      std::find_if(m_watched.begin(), m_watched.end(), [fd](const auto& entry) { return entry.first == fd; });
  if (watched != m_watched.end() && watched->second == events) return;
  epoll_event event{};
  event.events = events;
  event.data.fd = fd;
  if (::epoll_ctl(m_epoll.get(), watched == m_watched.end() ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, fd, &event) != 0)
    fail("Cannot watch a descriptor");
  if (watched == m_watched.end()) {
    m_watched.emplace_back(fd, events);
  } else {
    watched->second = events;
  }
}

void WaitSet::forget(int fd) {
  auto watched =
      std::find_if(m_watched.begin(), m_watched.end(), [fd](const auto& entry) { return entry.first == fd; });
  if (watched == m_watched.end()) return;
  ::epoll_ctl(m_epoll.get(), EPOLL_CTL_DEL, fd, nullptr);
  m_watched.erase(watched);
}

std::span<const epoll_event> WaitSet::wait(std::optional<std::chrono::milliseconds> timeout,
                                           const sigset_t* mask) {
  const int milliseconds = timeout ? static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(
                                         timeout->count(), 0, std::numeric_limits<int>::max()))
                                   : -1;
  const int ready =
      ::epoll_pwait(m_epoll.get(), m_ready.data(), static_cast<int>(m_ready.size()), milliseconds, mask);
  if (ready < 0) {
    if (errno == EINTR) return {};
    fail("The server cannot wait for clients");
  }
  return std::span<const epoll_event>(m_ready.data(), static_cast<std::size_t>(ready));
}

}  // namespace edgesim::server
