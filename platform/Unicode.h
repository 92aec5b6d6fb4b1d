#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The platform's Unicode services (ICU on POSIX): case mapping and comparison, and UTF-8 checks and
// decoding. Cutting and counting code points, which needs no platform, is in support/Text.h.

// Full Unicode case mapping (ICU), never ASCII-only. Texts are UTF-8.
std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
// Case folding for comparisons without regard to case.
std::string foldCase(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
// toLower into `out`, whose storage is reused: lower-casing many ASCII names allocates nothing.
void assignLowerCase(std::string& out, std::string_view text);

// File bytes as UTF-8: taken as they are when they are valid UTF-8, else decoded as Windows-1252.
std::string decodeFileText(std::string_view bytes);
bool isValidUtf8(std::string_view bytes);

// Length in bytes of the valid UTF-8 sequence at `position` (below the text's size), with its code point
// in `point`; 0 when the bytes there are no valid sequence.
std::size_t utf8SequenceLength(std::string_view text, std::size_t position, char32_t& point);
void appendUtf8(std::string& out, char32_t point);  // 4 bytes from U+10000 on

}  // namespace platform
