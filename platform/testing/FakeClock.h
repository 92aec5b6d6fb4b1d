#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Clock.h"

namespace platform::testing {

// A manual clock: it stands still until set or advanced, and each sleep advances it by the time slept
// (rolling over midnight into the next date), at once unless sleeps are made to last.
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
  // Each later sleep also lasts its time in real time, for waits on something outside the test (a process
  // whose work takes time) while the dates and times the clock shows stay the fake ones.
  void makeSleepsLast() { m_sleepsLast = true; }

 private:
  std::int64_t m_day = 0;           // day number
  std::int64_t m_microseconds = 0;  // since midnight
  std::vector<std::int32_t> m_sleeps;
  std::function<void()> m_sleepHook;
  bool m_sleepsLast = false;
};

}  // namespace platform::testing
