#include "edgesim/server/SharedApplication.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace edgesim::server {

SharedApplication::SharedApplication(std::shared_ptr<Instance> instance)
    : m_instance(std::move(instance)),
      m_application(m_instance->application()),
      m_handler(*m_instance),
      m_wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  if (!m_wake.valid())
    throw std::runtime_error(std::string("Cannot create an eventfd: ") + std::strerror(errno));
}

ClientConnection::Service::Served SharedApplication::serve(const protocol::LineBuffer::Line& line,
                                                           HandleTable& handles) {
  if (line.oversized) return {m_handler.oversized()};
  const std::lock_guard lock(m_lock);
  // After a quit the answers owed are sent, but nothing more is served.
  if (m_ending || m_instance->hasQuit()) return {std::nullopt, false};
  const std::size_t handlesBefore = handles.size();
  Served served{m_handler.handle(line.text, handles)};
  m_liveHandles += handles.size() - handlesBefore;
  if (m_instance->hasQuit()) {
    served.readOn = false;
    wake();
  } else {
    wakeForNextCommand();
  }
  return served;
}

void SharedApplication::release(HandleTable& handles) {
  const std::lock_guard lock(m_lock);
  m_liveHandles -= handles.size();
  handles.clear();
}

void SharedApplication::connectionFinished() {
  wake();
}

std::optional<std::chrono::milliseconds> SharedApplication::runDueCommands() {
  const std::lock_guard lock(m_lock);
  const std::optional<std::chrono::milliseconds> next = m_instance->runDueCommands();
  m_commandWake.reset();
  if (next) m_commandWake = std::chrono::steady_clock::now() + *next;
  return next;
}

bool SharedApplication::hasQuit() {
  const std::lock_guard lock(m_lock);
  return m_instance->hasQuit();
}

void SharedApplication::end() {
  const std::lock_guard lock(m_lock);
  m_ending = true;
}

void SharedApplication::clearWake() {
  std::uint64_t count = 0;
  [[maybe_unused]] ssize_t read = ::read(m_wake.get(), &count, sizeof count);
}

void SharedApplication::wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] ssize_t written = ::write(m_wake.get(), &one, sizeof one);
}

// Only when a request has made a command due sooner than the server's thread wakes anyway: the due times
// are whole milliseconds, so two computed for the same command differ by less than one.
void SharedApplication::wakeForNextCommand() {
  const std::optional<std::chrono::milliseconds> next = m_instance->runDueCommands();
  if (!next) return;
  const auto due = std::chrono::steady_clock::now() + *next;
  if (m_commandWake && due + std::chrono::milliseconds(1) >= *m_commandWake) return;
  m_commandWake.emplace(due);
  wake();
}

}  // namespace edgesim::server
