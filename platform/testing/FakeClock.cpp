#include "platform/testing/FakeClock.h"

#include <cmath>
#include <numeric>
#include <thread>

namespace platform::testing {

namespace {

constexpr std::int64_t microsecondsPerDay = 86'400'000'000;

// The civil date of a day number (H. Hinnant's civil_from_days, shifted to the 1899-12-30 epoch).
void setDate(LocalTime& time, std::int64_t dayNumber) {
  // Days since 0000-03-01; a year that starts in March has its leap day last. Day number 45366
  // gives 739265: era 5, day 8780 of the era, year 24, day of year 14, hence 2024-03-15.
  const std::int64_t days = dayNumber - 25569 + 719468;  // 25569: 1970-01-01 as a day number
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  time.day = static_cast<std::int32_t>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  time.month = static_cast<std::int32_t>(month);
  time.year = static_cast<std::int32_t>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

LocalTime timeOf(std::int64_t dayNumber, std::int64_t microseconds) {
  LocalTime time;
  setDate(time, dayNumber);
  time.hour = static_cast<std::int32_t>(microseconds / 3'600'000'000);
  time.minute = static_cast<std::int32_t>(microseconds / 60'000'000 % 60);
  time.second = static_cast<double>(microseconds % 60'000'000) / 1e6;
  return time;
}

}  // namespace

FakeClock::FakeClock(const LocalTime& start) {
  set(start);
}

LocalTime FakeClock::now() {
  return timeOf(m_day, m_microseconds);
}

LocalTime FakeClock::localTimeOf(std::chrono::system_clock::time_point moment) {
  const std::int64_t sinceEpoch =
      std::chrono::duration_cast<std::chrono::microseconds>(moment.time_since_epoch()).count();
  const std::int64_t days = sinceEpoch >= 0 ? sinceEpoch / microsecondsPerDay
                                            : -((-sinceEpoch + microsecondsPerDay - 1) / microsecondsPerDay);
  return timeOf(days + 25569, sinceEpoch - days * microsecondsPerDay);  // 25569: 1970-01-01
}

void FakeClock::sleepMilliseconds(std::int32_t milliseconds) {
  m_sleeps.push_back(milliseconds);
  if (m_sleepsLast && milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  if (milliseconds > 0) advanceSeconds(milliseconds / 1000.0);
  if (m_sleepHook) m_sleepHook();
}

void FakeClock::set(const LocalTime& time) {
  m_day = time.dayNumber();
  m_microseconds = 0;
  advanceSeconds(time.secondsSinceMidnight());
}

void FakeClock::advanceSeconds(double seconds) {
  const std::int64_t total = m_microseconds + std::llround(seconds * 1e6);
  // Rounds down, so that going back crosses midnight: one second before 00:00 gives days = -1 and
  // leaves 86,399,000,000 microseconds, which is 23:59:59 of the previous day.
  const std::int64_t days =
      total >= 0 ? total / microsecondsPerDay : -((-total + microsecondsPerDay - 1) / microsecondsPerDay);
  m_day += days;
  m_microseconds = total - days * microsecondsPerDay;
}

std::int64_t FakeClock::sleptMilliseconds() const {
  return std::accumulate(m_sleeps.begin(), m_sleeps.end(), std::int64_t{0});
}

}  // namespace platform::testing
