#pragma once

#include "platform/Clock.h"

namespace platform::posix {

class PosixClock : public Clock {
 public:
  LocalTime now() override;
  LocalTime localTimeOf(std::chrono::system_clock::time_point moment) override;
  void sleepMilliseconds(std::int32_t milliseconds) override;
};

}  // namespace platform::posix
