/*
 * Formats a double with fixed decimal places by rounding its decimal digits as text, not by binary
 * arithmetic. The shortest round-trip digits are split at the point, the digits beyond the wanted
 * places decide the rounding, and exact halves go to the even digit. So 2.675 with two places
 * gives 2.68, although the stored binary value lies slightly below it. The pattern function only
 * derives the digit counts and swaps the separator.
 */
#include "platform/DecimalRounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace platform {

namespace {

struct Digits {
  // Empty for values below 1, except that zero itself gives "0".
  std::string integer;  // without sign
  std::string fraction;
};

// The shortest round-trip digits of a finite, non-negative value, split at the decimal point.
Digits shortestDigits(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string text(buffer, result.ptr);
  const auto exponentAt = text.find('e');
  std::string digits;
  for (std::size_t i = 0; i < exponentAt; ++i) {
    if (text[i] != '.') digits += text[i];
  }
  const int exponent = std::atoi(text.c_str() + exponentAt + 1);
  int point = exponent + 1;
  // Small values need zeros in front: 0.05 arrives as 5e-02, so point is -1 and the fraction
  // becomes "05". Large ones are filled behind: 1.5e+03 becomes "1500".
  if (point <= 0) {
    digits.insert(0, static_cast<std::size_t>(-point), '0');
    point = 0;
  }
  if (static_cast<std::size_t>(point) > digits.size()) digits.append(point - digits.size(), '0');
  return {digits.substr(0, static_cast<std::size_t>(point)), digits.substr(static_cast<std::size_t>(point))};
}

bool roundsUp(const std::string& dropped, char lastKept) {
  if (dropped.empty() || dropped[0] < '5') return false;
  if (dropped[0] > '5') return true;
  if (dropped.find_first_not_of('0', 1) != std::string::npos) return true;
  // An exact half: 0.125 stays at 0.12, while 0.375 goes up to 0.38.
  return (lastKept - '0') % 2 == 1;
}

// Adds one unit in the last place of the decimal digits.
void increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  // Reached when every digit was 9, or there was none: "99" becomes "100", and 0.6 without
  // decimals becomes "1".
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::string roundedDecimal(double value, int integerDigits, int decimals) {
  if (!std::isfinite(value)) {
    char buffer[16];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  }
  const auto places = static_cast<std::size_t>(decimals < 0 ? 0 : decimals);
  Digits parts = shortestDigits(std::fabs(value));
  // Pads the fraction so that both substr calls stay in range and short values get their trailing
  // zeros.
  parts.fraction.resize(std::max(parts.fraction.size(), places), '0');
  std::string digits = parts.integer + parts.fraction.substr(0, places);
  const std::string dropped = parts.fraction.substr(places);
  if (roundsUp(dropped, digits.empty() ? '0' : digits.back())) increment(digits);

  // Counts the places from the right because a carry may have lengthened the digits: 9.99 with one
  // place gives "100", split into "10" and "0".
  std::string integer = digits.substr(0, digits.size() - places);
  const std::string fraction = digits.substr(digits.size() - places);
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  const auto minimum = static_cast<std::size_t>(integerDigits < 0 ? 0 : integerDigits);
  if (integer.size() < minimum) integer.insert(0, minimum - integer.size(), '0');

  // Tested after rounding, so -0.04 with one place loses its minus sign.
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  std::string result = std::signbit(value) && !zero ? "-" : "";
  result += integer;
  if (places > 0) result += "." + fraction;
  return result;
}

std::string formatWithPattern(double value, std::string_view pattern, std::string_view decimalSeparator) {
  const auto point = pattern.find('.');
  const std::string_view integerPart = pattern.substr(0, point);
  const std::string_view fractionPart =
      point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
  // Only zeros count, other pattern characters are ignored: 3.14159 with "00.00" and "," gives
  // "03,14".
  const auto zeros = [](std::string_view part) {
    return static_cast<int>(std::count(part.begin(), part.end(), '0'));
  };
  std::string text = roundedDecimal(value, zeros(integerPart), zeros(fractionPart));
  if (const auto at = text.find('.'); at != std::string::npos && !decimalSeparator.empty())
    text.replace(at, 1, decimalSeparator);
  return text;
}

}  // namespace platform
