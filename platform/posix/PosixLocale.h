#pragma once

#include <locale.h>

#include <string>

#include "platform/Locale.h"

namespace platform::posix {

// Formatting in the locale that the environment names (LC_ALL, else LC_TIME / LC_NUMERIC, else LANG),
// or in "C" when the C library does not have it.
class PosixLocale : public Locale {
 public:
  PosixLocale();
  ~PosixLocale() override;
  PosixLocale(const PosixLocale&) = delete;
  PosixLocale& operator=(const PosixLocale&) = delete;

  std::string formatDate(const LocalTime& time) override;
  std::string formatTime(const LocalTime& time) override;
  std::string formatNumber(double value, std::string_view pattern) override;

 private:
  std::string format(const char* conversion, const LocalTime& time) const;

  locale_t m_time;
  locale_t m_numeric;
};

}  // namespace platform::posix
