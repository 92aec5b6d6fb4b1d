#include "batch/safety/ApplicationWatchdog.h"

ApplicationWatchdog::ApplicationWatchdog(std::function<void()> endApplication)
    : m_endApplication(std::move(endApplication)), m_thread([this] { watch(); }) {}

ApplicationWatchdog::~ApplicationWatchdog() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_changed.notify_all();
  m_thread.join();
}

// The watching thread is woken only when the deadline comes sooner than the one it waits for: a later
// one, or none, it finds when its wait ends. Arming before each step then costs no switch of threads.
void ApplicationWatchdog::arm(std::chrono::steady_clock::duration timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  bool sooner = false;
  {
    std::lock_guard lock(m_mutex);
    sooner = !m_deadline || deadline < *m_deadline;
    m_deadline = deadline;
  }
  if (sooner) m_changed.notify_all();
}

void ApplicationWatchdog::disarm() {
  std::lock_guard lock(m_mutex);
  m_deadline.reset();
}

bool ApplicationWatchdog::fired() const {
  std::lock_guard lock(m_mutex);
  return m_fired;
}

void ApplicationWatchdog::clear() {
  std::lock_guard lock(m_mutex);
  m_fired = false;
}

void ApplicationWatchdog::watch() {
  std::unique_lock lock(m_mutex);
  while (!m_stopping) {
    if (!m_deadline) {
      m_changed.wait(lock);
      continue;
    }
    const auto deadline = *m_deadline;
    if (m_changed.wait_until(lock, deadline) != std::cv_status::timeout) continue;
    if (m_stopping || m_deadline != deadline) continue;
    m_deadline.reset();
    m_fired = true;
    lock.unlock();
    m_endApplication();
    lock.lock();
  }
}
