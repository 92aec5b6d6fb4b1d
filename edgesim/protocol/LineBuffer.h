#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace edgesim::protocol {

// Splits received bytes into lines. A line longer than the limit is reported once as oversized and its
// bytes are dropped up to and including its newline, so the buffer never grows past about the limit.
class LineBuffer {
 public:
  struct Line {
    // Without the newline (and without a closing carriage return); in the buffer, so valid until the
    // next append().
    std::string_view text;
    bool oversized = false;
  };

  explicit LineBuffer(std::size_t maxLineBytes) : m_maxLineBytes(maxLineBytes) {}

  void append(std::string_view bytes);
  std::optional<Line> next();
  bool hasPartialLine() const { return m_start < m_buffer.size() || m_discarding; }

 private:
  void consume(std::size_t end);

  std::size_t m_maxLineBytes;
  std::string m_buffer;
  std::size_t m_start = 0;    // first byte not yet handed out
  std::size_t m_scanned = 0;  // bytes from m_start already known to hold no newline
  bool m_discarding = false;  // inside an oversized line
};

}  // namespace edgesim::protocol
