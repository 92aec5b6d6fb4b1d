/*
 * Reads the local time field by field and pauses the calling thread.
 */
#include "platform/win32/Win32Clock.h"

#include <windows.h>

namespace platform::win32 {

LocalTime Win32Clock::now() {
  SYSTEMTIME local{};
  ::GetLocalTime(&local);
  LocalTime time;
  time.year = local.wYear;
  time.month = local.wMonth;
  time.day = local.wDay;
  time.hour = local.wHour;
  time.minute = local.wMinute;
  // 7 s and 250 ms add up to 7.25.
  time.second = local.wSecond + local.wMilliseconds / 1000.0;
  return time;
}

void Win32Clock::sleepMilliseconds(std::int32_t milliseconds) {
  // Cast to DWORD, -1 would be INFINITE and never wake.
  if (milliseconds > 0) ::Sleep(static_cast<DWORD>(milliseconds));
}

}  // namespace platform::win32
