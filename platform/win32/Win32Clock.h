#pragma once

#include "platform/Clock.h"

namespace platform::win32 {

// The local clock to the millisecond (GetLocalTime) and Sleep.
class Win32Clock : public Clock {
 public:
  LocalTime now() override;
  void sleepMilliseconds(std::int32_t milliseconds) override;
};

}  // namespace platform::win32
