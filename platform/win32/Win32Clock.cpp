#include "platform/SystemClock.h"

#include <windows.h>

namespace platform {
namespace {

// The date and time of `local` to the whole second; `fraction` is the part of a second beyond it.
LocalTime fromSystemTime(const SYSTEMTIME& local, double fraction) {
  LocalTime time;
  time.year = local.wYear;
  time.month = local.wMonth;
  time.day = local.wDay;
  time.hour = local.wHour;
  time.minute = local.wMinute;
  time.second = local.wSecond + fraction;
  return time;
}

}  // namespace

LocalTime SystemClock::now() {
  SYSTEMTIME local{};
  ::GetLocalTime(&local);
  return fromSystemTime(local, local.wMilliseconds / 1000.0);
}

LocalTime SystemClock::localTimeOf(std::chrono::system_clock::time_point moment) {
  // FILETIME counts 100 ns from 1 January 1601, 11 644 473 600 s before the Unix epoch.
  const auto ticks =
      std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
          moment.time_since_epoch())
          .count() +
      116'444'736'000'000'000LL;
  const auto bits = static_cast<std::uint64_t>(ticks);
  const FILETIME universal{static_cast<DWORD>(bits & 0xffffffffu), static_cast<DWORD>(bits >> 32)};
  SYSTEMTIME utc{};
  SYSTEMTIME local{};
  if (!::FileTimeToSystemTime(&universal, &utc) || !::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
    return {};
  return fromSystemTime(local, static_cast<double>(ticks % 10'000'000) / 1e7);
}

void SystemClock::sleepMilliseconds(std::int32_t milliseconds) {
  if (milliseconds > 0) ::Sleep(static_cast<DWORD>(milliseconds));
}

}  // namespace platform
