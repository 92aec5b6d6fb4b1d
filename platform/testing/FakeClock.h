#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Clock.h"

namespace platform::testing {

// A manual clock: it stands still until set or advanced, and each sleep advances it at once by the time
// slept (rolling over midnight into the next date).
class FakeClock : public Clock {
 public:
  explicit FakeClock(const LocalTime& start = LocalTime{2024, 3, 15, 9, 30, 0.0});

  LocalTime now() override;
  // The fake's zone is UTC.
  LocalTime localTimeOf(std::chrono::system_clock::time_point moment) override;
  void sleepMilliseconds(std::int32_t milliseconds) override;

  void set(const LocalTime& time);
  void advanceSeconds(double seconds);  // negative goes back
  // Every sleep in call order, in milliseconds.
  const std::vector<std::int32_t>& sleeps() const { return m_sleeps; }
  std::int64_t sleptMilliseconds() const;
  // Runs after each sleep, e.g. to end a process in the middle of a wait.
  void onSleep(std::function<void()> hook) { m_sleepHook = std::move(hook); }

 private:
  std::int64_t m_day = 0;           // day number
  std::int64_t m_microseconds = 0;  // since midnight
  std::vector<std::int32_t> m_sleeps;
  std::function<void()> m_sleepHook;
};

}  // namespace platform::testing
