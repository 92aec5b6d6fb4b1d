#include "batch/reports/TerminalText.h"

#include <cstdio>

#include "platform/Unicode.h"

namespace {

std::string escape(const char* format, unsigned value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

std::string terminalText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t position = 0; position < text.size();) {
    const auto byte = static_cast<unsigned char>(text[position]);
    if (byte < 0x20 || byte == 0x7f) {
      shown += escape("\\x%02x", byte);
      ++position;
      continue;
    }
    if (byte < 0x80) {
      shown += text[position++];
      continue;
    }
    char32_t point = 0;
    const std::size_t length = platform::utf8SequenceLength(text, position, point);
    if (length == 0) {
      shown += escape("\\x%02x", byte);
      ++position;
    } else if (point < 0xa0) {
      shown += escape("\\u%04x", static_cast<unsigned>(point));
      position += length;
    } else {
      shown.append(text, position, length);
      position += length;
    }
  }
  return shown;
}
