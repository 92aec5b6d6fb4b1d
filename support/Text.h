#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The string functions of the program (length, left, right, mid, trim, search) on UTF-8 text, counting
// and cutting code points. Case mapping and comparison are the platform's: platform/Unicode.h.
namespace text {

std::size_t length(std::string_view s);                    // in code points
std::string left(std::string_view s, std::size_t count);   // first `count` code points
std::string right(std::string_view s, std::size_t count);  // last `count` code points
std::string mid(std::string_view s, std::size_t start, std::size_t count = std::string::npos);  // 0-based
std::string trimBlanks(std::string_view s);  // removes " " only, at both ends
bool startsWith(std::string_view s, std::string_view prefix);
bool endsWith(std::string_view s, std::string_view suffix);

// Code points of the text. A byte that is no part of valid UTF-8 becomes U+DC80 + byte (as Python's
// surrogateescape), so fromCodePoints gives the original bytes back.
std::u32string codePoints(std::string_view s);
// codePointAt of a byte from 0x80 on.
char32_t codePointBeyondAscii(std::string_view s, std::size_t position, std::size_t& size);
// The code point at byte `position` (below the size) as codePoints gives it; `size` receives its bytes.
inline char32_t codePointAt(std::string_view s, std::size_t position, std::size_t& size) {
  const auto byte = static_cast<unsigned char>(s[position]);
  if (byte >= 0x80) return codePointBeyondAscii(s, position, size);
  size = 1;
  return byte;
}
std::string fromCodePoints(std::u32string_view points);
// Byte position of the first occurrence of `needle` compared without regard to case; npos when none.
std::size_t findIgnoringCase(std::string_view haystack, std::string_view needle);

}  // namespace text
