#pragma once

#include "platform/Clock.h"

namespace platform::win32 {

// The local clock to the millisecond (GetLocalTime), moments in the local zone of their date (daylight
// saving time as it was then) and Sleep.
class Win32Clock : public Clock {
 public:
  LocalTime now() override;
  LocalTime localTimeOf(std::chrono::system_clock::time_point moment) override;
  void sleepMilliseconds(std::int32_t milliseconds) override;
};

}  // namespace platform::win32
