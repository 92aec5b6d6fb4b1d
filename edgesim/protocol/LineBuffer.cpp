#include "edgesim/protocol/LineBuffer.h"

namespace edgesim::protocol {

void LineBuffer::append(std::string_view bytes) {
  // Compact before growing, so a long-lived connection does not keep handed-out bytes.
  if (m_start == m_buffer.size()) {
    m_buffer.clear();
    m_start = 0;
  } else if (m_start > 0 && m_start >= m_buffer.size() / 2) {
    m_buffer.erase(0, m_start);
    m_start = 0;
  }
  m_buffer.append(bytes);
}

std::optional<LineBuffer::Line> LineBuffer::next() {
  while (true) {
    const std::size_t newline = m_buffer.find('\n', m_start + m_scanned);
    if (m_discarding) {
      if (newline == std::string::npos) {
        consume(m_buffer.size());
        return std::nullopt;
      }
      consume(newline + 1);
      m_discarding = false;
      continue;
    }
    if (newline == std::string::npos) {
      m_scanned = m_buffer.size() - m_start;
      // A closing carriage return is no part of the line once its newline arrives in a later read.
      const bool closingReturn = m_scanned > 0 && m_buffer.back() == '\r';
      if (m_scanned <= m_maxLineBytes + (closingReturn ? 1 : 0)) return std::nullopt;
      consume(m_buffer.size());
      m_discarding = true;
      return Line{{}, true};
    }
    std::size_t end = newline;
    if (end > m_start && m_buffer[end - 1] == '\r') --end;
    Line line;
    if (end - m_start > m_maxLineBytes) {
      line.oversized = true;
    } else {
      line.text = std::string_view(m_buffer).substr(m_start, end - m_start);
    }
    consume(newline + 1);
    return line;
  }
}

// The bytes stay until the next append, as the line handed out last points into them.
void LineBuffer::consume(std::size_t end) {
  m_start = end;
  m_scanned = 0;
}

}  // namespace edgesim::protocol
