#pragma once

#include <string>
#include <string_view>

#include "platform/Clock.h"

namespace platform {

// Formatting in the user's locale (the C library's, else "C"); an unknown locale name never throws.
class Locale {
 public:
  virtual ~Locale() = default;
  virtual std::string formatDate(const LocalTime& time) = 0;
  virtual std::string formatTime(const LocalTime& time) = 0;
  // Number patterns of the form "0.000": at least one integer digit, as many decimals as zeros after
  // the point (halves rounded to even), the locale's decimal separator.
  virtual std::string formatNumber(double value, std::string_view pattern) = 0;
};

}  // namespace platform
