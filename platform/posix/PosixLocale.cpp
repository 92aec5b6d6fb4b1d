/*
 * Formats dates, times and numbers by the user's locale without changing the locale of the
 * process. The constructor opens one locale object for times and one for numbers from the
 * environment, so later changes to the variables have no effect on it. Dates and times pass
 * through brokenDown and strftime_l; numbers take only their decimal separator from the locale.
 */
#include "platform/posix/PosixLocale.h"

#include <langinfo.h>
#include <time.h>

#include <cstdlib>

#include "platform/DecimalRounding.h"

namespace platform::posix {

namespace {

// The locale name for one category as the C library resolves it: LC_ALL, then the category, then LANG.
std::string localeName(const char* category) {
  for (const char* variable : {"LC_ALL", category, "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as unset.
    if (value != nullptr && value[0] != '\0') return value;
  }
  return "C";
}

locale_t openLocale(int mask, const char* category) {
  // newlocale gives null for a name that is not installed, and "C" then takes its place.
  if (locale_t named = ::newlocale(mask, localeName(category).c_str(), nullptr)) return named;
  return ::newlocale(mask, "C", nullptr);
}

tm brokenDown(const LocalTime& time) {
  tm result{};
  // Undoes the offsets of LocalTime: 2024 becomes 124, and December becomes 11.
  result.tm_year = time.year - 1900;
  result.tm_mon = time.month - 1;
  result.tm_mday = time.day;
  result.tm_hour = time.hour;
  result.tm_min = time.minute;
  result.tm_sec = static_cast<int>(time.second);
  // 30 December 1899, day 0, was a Saturday.
  result.tm_wday = ((time.dayNumber() + 6) % 7 + 7) % 7;
  // Counts from 0, so 1 January gives 0 and 1 February gives 31.
  result.tm_yday = time.dayNumber() - LocalTime{time.year, 1, 1, 0, 0, 0.0}.dayNumber();
  // A negative value leaves open whether daylight saving applies.
  result.tm_isdst = -1;
  return result;
}

}  // namespace

PosixLocale::PosixLocale()
    : m_time(openLocale(LC_TIME_MASK, "LC_TIME")), m_numeric(openLocale(LC_NUMERIC_MASK, "LC_NUMERIC")) {}

PosixLocale::~PosixLocale() {
  if (m_time != nullptr) ::freelocale(m_time);
  if (m_numeric != nullptr) ::freelocale(m_numeric);
}

std::string PosixLocale::formatDate(const LocalTime& time) {
  return format("%x", time);
}

std::string PosixLocale::formatTime(const LocalTime& time) {
  return format("%X", time);
}

std::string PosixLocale::format(const char* conversion, const LocalTime& time) const {
  const tm broken = brokenDown(time);
  char buffer[256];
  // The length is 0 when the result does not fit the buffer, which gives an empty string.
  const std::size_t length = m_time != nullptr
                                 ? ::strftime_l(buffer, sizeof buffer, conversion, &broken, m_time)
                                 : ::strftime(buffer, sizeof buffer, conversion, &broken);
  return std::string(buffer, length);
}

std::string PosixLocale::formatNumber(double value, std::string_view pattern) {
  const char* separator = m_numeric != nullptr ? ::nl_langinfo_l(RADIXCHAR, m_numeric) : ".";
  return formatWithPattern(value, pattern, separator != nullptr ? separator : "");
}

}  // namespace platform::posix
