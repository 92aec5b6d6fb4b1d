/*
 * Turns a date into a day number by counting both it and 30 December 1899 from 1970 and
 * subtracting, so 1 January 1900 gives 2.
 */
#include "platform/Clock.h"

namespace platform {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  // January and February count to the year before, which puts the leap day last and makes 1 March
  // day 0.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

std::int32_t LocalTime::dayNumber() const {
  static const std::int64_t epoch = daysFromCivil(1899, 12, 30);
  return static_cast<std::int32_t>(daysFromCivil(year, month, day) - epoch);
}

}  // namespace platform
