#include "support/Text.h"

#include "platform/Unicode.h"

namespace text {
namespace {

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Byte offset of code point number `index`; the text's size when it has fewer.
std::size_t offsetOf(std::string_view s, std::size_t index) {
  std::size_t position = 0;
  for (std::size_t seen = 0; position < s.size(); ++position) {
    if (isContinuation(static_cast<unsigned char>(s[position]))) continue;
    // In "äb" the "ä" takes bytes 0 and 1, so index 1 gives offset 2.
    if (seen++ == index) return position;
  }
  return s.size();
}

// Bytes 0x80 to 0xFF land on U+DD00 to U+DD7F, inside the surrogates, which valid UTF-8 cannot
// encode.
constexpr char32_t escapedByteBase = 0xDC80;

}  // namespace

std::size_t length(std::string_view s) {
  std::size_t count = 0;
  for (const char c : s) {
    if (!isContinuation(static_cast<unsigned char>(c))) ++count;
  }
  return count;
}

std::string left(std::string_view s, std::size_t count) {
  return std::string(s.substr(0, offsetOf(s, count)));
}

std::string right(std::string_view s, std::size_t count) {
  const std::size_t total = length(s);
  // The comparison also keeps the unsigned subtraction from wrapping when `count` exceeds the
  // length.
  return count >= total ? std::string(s) : std::string(s.substr(offsetOf(s, total - count)));
}

std::string mid(std::string_view s, std::size_t start, std::size_t count) {
  const std::size_t begin = offsetOf(s, start);
  const std::string_view rest = s.substr(begin);
  return count == std::string::npos ? std::string(rest) : std::string(rest.substr(0, offsetOf(rest, count)));
}

std::string trimBlanks(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}
bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::u32string codePoints(std::string_view s) {
  std::u32string points;
  points.reserve(s.size());
  for (std::size_t position = 0, size = 0; position < s.size(); position += size)
    points += codePointAt(s, position, size);
  return points;
}

char32_t codePointBeyondAscii(std::string_view s, std::size_t position, std::size_t& size) {
  char32_t point = 0;
  size = platform::utf8SequenceLength(s, position, point);
  if (size != 0) return point;
  size = 1;
  return escapedByteBase + static_cast<unsigned char>(s[position]);
}

std::string fromCodePoints(std::u32string_view points) {
  std::string out;
  out.reserve(points.size());
  for (const char32_t point : points) {
    if (point >= escapedByteBase + 0x80 && point <= escapedByteBase + 0xFF) {
      out += static_cast<char>(point - escapedByteBase);
    } else {
      platform::appendUtf8(out, point);
    }
  }
  return out;
}

// Folds one candidate at a time, because folding may change byte lengths and the result must be a
// position in the unfolded text. That is a byte position, while mid counts code points: "b" in
// "äB" is found at 2.
std::size_t findIgnoringCase(std::string_view haystack, std::string_view needle) {
  if (needle.empty()) return 0;
  const std::string foldedNeedle = platform::foldCase(needle);
  const std::size_t needleLength = length(needle);
  for (std::size_t position = 0; position < haystack.size(); ++position) {
    if (isContinuation(static_cast<unsigned char>(haystack[position]))) continue;
    const std::string candidate = left(haystack.substr(position), needleLength);
    if (platform::foldCase(candidate) == foldedNeedle) return position;
  }
  return std::string_view::npos;
}

}  // namespace text
