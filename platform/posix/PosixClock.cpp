#include "platform/SystemClock.h"

#include <time.h>

#include <cerrno>

namespace platform {

namespace {

LocalTime localTime(time_t seconds, long nanoseconds) {
  tm local{};
  ::localtime_r(&seconds, &local);
  LocalTime time;
  time.year = local.tm_year + 1900;
  time.month = local.tm_mon + 1;
  time.day = local.tm_mday;
  time.hour = local.tm_hour;
  time.minute = local.tm_min;
  // A leap second counts as the last moment of its minute.
  time.second = (local.tm_sec > 59 ? 59 : local.tm_sec) + static_cast<double>(nanoseconds) / 1e9;
  return time;
}

}  // namespace

LocalTime SystemClock::now() {
  timespec current{};
  ::clock_gettime(CLOCK_REALTIME, &current);
  return localTime(current.tv_sec, current.tv_nsec);
}

LocalTime SystemClock::localTimeOf(std::chrono::system_clock::time_point moment) {
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(moment.time_since_epoch());
  const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
  return localTime(static_cast<time_t>(seconds.count()), static_cast<long>((sinceEpoch - seconds).count()));
}

void SystemClock::sleepMilliseconds(std::int32_t milliseconds) {
  if (milliseconds <= 0) return;
  timespec remaining{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  while (::nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

}  // namespace platform
