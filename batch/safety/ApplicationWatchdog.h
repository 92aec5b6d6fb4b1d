#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Ends the CAD application when a step takes longer than its time: armed with a time before each step, it
// calls `endApplication` on its own thread once that time has passed unless it was disarmed or armed
// again before. A call blocked in the ended application then returns with a failure on any platform.
class ApplicationWatchdog {
 public:
  explicit ApplicationWatchdog(std::function<void()> endApplication);
  ~ApplicationWatchdog();
  ApplicationWatchdog(const ApplicationWatchdog&) = delete;
  ApplicationWatchdog& operator=(const ApplicationWatchdog&) = delete;

  void arm(std::chrono::steady_clock::duration timeout);
  void disarm();
  // Whether it ended the application since the last clear().
  bool fired() const;
  void clear();

 private:
  void watch();

  std::function<void()> m_endApplication;
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::optional<std::chrono::steady_clock::time_point> m_deadline;
  bool m_fired = false;
  bool m_stopping = false;
  std::thread m_thread;
};
