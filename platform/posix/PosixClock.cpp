/*
 * Gives the wall clock as local time with fractional seconds, and sleeps on through signals.
 */
#include "platform/posix/PosixClock.h"

#include <time.h>

#include <cerrno>

namespace platform::posix {

LocalTime PosixClock::now() {
  timespec current{};
  ::clock_gettime(CLOCK_REALTIME, &current);
  tm local{};
  ::localtime_r(&current.tv_sec, &local);
  LocalTime time;
  // tm counts years from 1900 and months from 0.
  time.year = local.tm_year + 1900;
  time.month = local.tm_mon + 1;
  time.day = local.tm_mday;
  time.hour = local.tm_hour;
  time.minute = local.tm_min;
  // A leap second counts as the last moment of its minute.
  time.second = (local.tm_sec > 59 ? 59 : local.tm_sec) + static_cast<double>(current.tv_nsec) / 1e9;
  return time;
}

void PosixClock::sleepMilliseconds(std::int32_t milliseconds) {
  if (milliseconds <= 0) return;
  // 1500 ms becomes 1 s and 500000000 ns.
  timespec remaining{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  // An interrupted nanosleep stores the time left, so a retry sleeps only the rest.
  while (::nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

}  // namespace platform::posix
