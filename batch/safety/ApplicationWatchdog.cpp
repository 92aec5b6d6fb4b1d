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

void ApplicationWatchdog::arm(std::chrono::steady_clock::duration timeout) {
  {
    std::lock_guard lock(m_mutex);
    m_deadline = std::chrono::steady_clock::now() + timeout;
  }
  m_changed.notify_all();
}

void ApplicationWatchdog::disarm() {
  {
    std::lock_guard lock(m_mutex);
    m_deadline.reset();
  }
  m_changed.notify_all();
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
