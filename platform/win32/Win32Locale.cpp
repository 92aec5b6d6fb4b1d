/*
 * Formats dates, times and numbers by the settings of the current user. Dates and times are first
 * converted to a SYSTEMTIME and then formatted by Windows; numbers go to the shared pattern
 * formatter, with only the decimal separator taken from the locale.
 */
#include "platform/win32/Win32Locale.h"

#include <windows.h>

#include "platform/DecimalRounding.h"
#include "platform/win32/WideText.h"

namespace platform::win32 {

namespace {

// The weekday is derived from the day number: day 0 gives 6 (Saturday), day 1 gives 0 (Sunday).
// Adding 7 before the second remainder keeps days before 1899-12-30 in 0 to 6, as C++ remainders
// can be negative.
SYSTEMTIME systemTime(const LocalTime& time) {
  SYSTEMTIME result{};
  result.wYear = static_cast<WORD>(time.year);
  result.wMonth = static_cast<WORD>(time.month);
  result.wDay = static_cast<WORD>(time.day);
  result.wHour = static_cast<WORD>(time.hour);
  result.wMinute = static_cast<WORD>(time.minute);
  result.wSecond = static_cast<WORD>(time.second);
  // 30 December 1899, day 0, was a Saturday.
  result.wDayOfWeek = static_cast<WORD>(((time.dayNumber() + 6) % 7 + 7) % 7);
  return result;
}

// The decimal separator; "." when the locale gives none.
std::string decimalSeparator() {
  wchar_t separator[8] = {};
  // The returned length counts the closing null, so 1 means an empty separator and 0 a failure.
  if (::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 1) return ".";
  return toUtf8(separator);
}

}  // namespace

std::string Win32Locale::formatDate(const LocalTime& time) {
  const SYSTEMTIME date = systemTime(time);
  wchar_t buffer[128] = {};
  // A date Windows rejects gives an empty string, not an exception.
  if (::GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, buffer, 128, nullptr) == 0)
    return {};
  return toUtf8(buffer);
}

std::string Win32Locale::formatTime(const LocalTime& time) {
  const SYSTEMTIME clock = systemTime(time);
  wchar_t buffer[128] = {};
  // Flags of 0 keep the seconds.
  if (::GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &clock, nullptr, buffer, 128) == 0) return {};
  return toUtf8(buffer);
}

std::string Win32Locale::formatNumber(double value, std::string_view pattern) {
  return formatWithPattern(value, pattern, decimalSeparator());
}

}  // namespace platform::win32
