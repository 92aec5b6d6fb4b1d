#pragma once

#include <string>
#include <string_view>

namespace platform {

// The value's shortest round-trip decimal form rounded half to even at `decimals` places, written with
// "." and at least `integerDigits` integer digits ("-" only when the rounded value is not zero).
std::string roundedDecimal(double value, int integerDigits, int decimals);

// The value after a number pattern of the form "0.000" (the zeros before the point give the least
// integer digits, those after it the decimals), written with `decimalSeparator`.
std::string formatWithPattern(double value, std::string_view pattern, std::string_view decimalSeparator);

}  // namespace platform
