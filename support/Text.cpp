#include "support/Text.h"

#include "platform/Text.h"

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
    if (seen++ == index) return position;
  }
  return s.size();
}

// Length in bytes of the valid UTF-8 sequence at `position`, 0 when it is not valid.
std::size_t sequenceLength(std::string_view s, std::size_t position, char32_t& point) {
  const auto lead = static_cast<unsigned char>(s[position]);
  std::size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    point = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, point = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, point = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, point = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  if (position + length > s.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(s[position + i]);
    if (!isContinuation(byte)) return 0;
    point = (point << 6) | (byte & 0x3F);
  }
  if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
  return length;
}

void appendUtf8(std::string& out, char32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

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

std::string toLower(std::string_view s) {
  return platform::toLower(s);
}
std::string toUpper(std::string_view s) {
  return platform::toUpper(s);
}
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return platform::equalsIgnoringCase(a, b);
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
  for (std::size_t position = 0; position < s.size();) {
    char32_t point = 0;
    const std::size_t size = sequenceLength(s, position, point);
    if (size == 0) {
      points += escapedByteBase + static_cast<unsigned char>(s[position]);
      ++position;
    } else {
      points += point;
      position += size;
    }
  }
  return points;
}

std::string fromCodePoints(std::u32string_view points) {
  std::string out;
  out.reserve(points.size());
  for (const char32_t point : points) {
    if (point >= escapedByteBase + 0x80 && point <= escapedByteBase + 0xFF) {
      out += static_cast<char>(point - escapedByteBase);
    } else {
      appendUtf8(out, point);
    }
  }
  return out;
}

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
