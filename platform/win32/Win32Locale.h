#pragma once

#include "platform/Locale.h"

namespace platform::win32 {

// Dates, times and the decimal separator of the user's locale (GetDateFormatEx, GetTimeFormatEx,
// GetLocaleInfoEx), read at each call so that a change in the control panel counts at once.
class Win32Locale : public Locale {
 public:
  std::string formatDate(const LocalTime& time) override;  // the short date
  std::string formatTime(const LocalTime& time) override;  // the long time
  std::string formatNumber(double value, std::string_view pattern) override;
};

}  // namespace platform::win32
