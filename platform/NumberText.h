#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Reads a text as a number the way the automation coercion of a Basic program converts a text to a
// Double: blanks and tabs around it, an optional sign ("+5" is 5), digits with an optional decimal point,
// an optional exponent. Anything else is no number: an empty text, "inf", "nan", hex, a second sign, a
// thousands separator, other characters, and a number beyond the range of a double. Every text-to-number
// rule of the program (automation values, value checks, insert numbers) reads through this one.
std::optional<double> parseNumber(std::string_view text);

// The number rounded to a 32-bit integer when it is a whole number: its rounding lies inside the range of a
// 32-bit signed integer and equals the number when both are compared as single precision.
std::optional<std::int32_t> wholeNumber(double value);

}  // namespace platform
