#pragma once

#include <chrono>
#include <compare>
#include <cstdint>

namespace platform {

// A local date and time.
struct LocalTime {
  std::int32_t year = 1899;
  std::int32_t month = 12;
  std::int32_t day = 30;
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  double second = 0.0;  // with fraction

  double secondsSinceMidnight() const { return hour * 3600.0 + minute * 60.0 + second; }
  // Days since 30 December 1899 (the OLE Automation epoch) of the date.
  std::int32_t dayNumber() const;
  // Earlier dates and times order first.
  auto operator<=>(const LocalTime&) const = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime now() = 0;
  // The moment (a file's time, say) in the local time of this clock's zone.
  virtual LocalTime localTimeOf(std::chrono::system_clock::time_point moment) = 0;
  virtual void sleepMilliseconds(std::int32_t milliseconds) = 0;
};

}  // namespace platform
