#pragma once

#include <string>

namespace platform {

// The value's shortest round-trip decimal form rounded half to even at `decimals` places, written with
// "." and at least `integerDigits` integer digits ("-" only when the rounded value is not zero).
std::string roundedDecimal(double value, int integerDigits, int decimals);

}  // namespace platform
