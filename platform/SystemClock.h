#pragma once

#include "platform/Clock.h"

namespace platform {

// The local clock, moments in the local zone of their date (daylight saving time as it was then) and
// sleeps, from the one source of the two that the platform's CMake list compiles: posix/PosixClock.cpp
// (clock_gettime, localtime_r, nanosleep, to the nanosecond) or win32/Win32Clock.cpp (GetLocalTime to the
// millisecond, Sleep).
class SystemClock : public Clock {
 public:
  LocalTime now() override;
  LocalTime localTimeOf(std::chrono::system_clock::time_point moment) override;
  void sleepMilliseconds(std::int32_t milliseconds) override;
};

}  // namespace platform
