#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reads a text as a number: blanks around it, an optional sign, digits with an optional decimal point,
// an optional exponent. Anything else (empty text, "inf", hex, other characters) is no number.
std::optional<double> parseNumber(std::string_view text);

// The number rounded to a 32-bit integer when it is a whole number: its rounding lies inside the range of a
// 32-bit signed integer and equals the number when both are compared as single precision.
std::optional<std::int32_t> wholeNumber(double value);
