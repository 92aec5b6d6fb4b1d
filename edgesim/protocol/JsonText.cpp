#include "edgesim/protocol/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/Unicode.h"

namespace edgesim::protocol {
namespace {

constexpr std::uint32_t noContainer = std::numeric_limits<std::uint32_t>::max();

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t skipSpace(std::string_view text, std::size_t position) {
  while (position < text.size() && isSpace(text[position]))
    ++position;
  return position;
}

// The value of four hex digits at `position`, or none.
std::optional<char32_t> hexQuad(std::string_view text, std::size_t position) {
  if (position + 4 > text.size()) return std::nullopt;
  char32_t value = 0;
  for (std::size_t index = position; index < position + 4; ++index) {
    const char c = text[index];
    value <<= 4;
    if (isDigit(c)) {
      value |= static_cast<char32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      value |= static_cast<char32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      value |= static_cast<char32_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
  }
  return value;
}

bool isHighSurrogate(char32_t point) {
  return point >= 0xD800 && point <= 0xDBFF;
}

bool isLowSurrogate(char32_t point) {
  return point >= 0xDC00 && point <= 0xDFFF;
}

// Whether a number without fraction or exponent fits 64 bits, signed or not (a document keeps others
// as doubles).
bool fitsInteger(std::string_view number) {
  const char* end = number.data() + number.size();
  if (number.front() == '-') {
    std::int64_t value = 0;
    const auto result = std::from_chars(number.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
  }
  std::uint64_t value = 0;
  const auto result = std::from_chars(number.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

// A number's value; none when it is beyond the range of doubles. One too small for a double becomes
// zero or a denormal, as strtod makes it.
std::optional<double> toDouble(std::string_view number) {
  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc()) return value;
  value = std::strtod(std::string(number).c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Where a scalar value that starts at `position` of valid JSON ends.
std::size_t scalarEnd(std::string_view text, std::size_t position) {
  switch (text[position]) {
    case '"':
      for (std::size_t index = position + 1;; ++index) {
        if (text[index] == '\\') {
          ++index;
        } else if (text[index] == '"') {
          return index + 1;
        }
      }
    case 't':
    case 'n':
      return position + 4;
    case 'f':
      return position + 5;
    default:
      while (position < text.size() &&
             (isDigit(text[position]) || text[position] == '-' || text[position] == '+' ||
              text[position] == '.' || text[position] == 'e' || text[position] == 'E'))
        ++position;
      return position;
  }
}

}  // namespace

JsonText::JsonText(std::string_view text) : m_text(text) {
  m_valid = text.size() < noContainer && check();
}

JsonValue JsonText::root() const {
  const std::string_view text = m_text.substr(m_rootBegin, m_rootEnd - m_rootBegin);
  const bool container = text.front() == '{' || text.front() == '[';
  return JsonValue(*this, text, container ? 0 : noContainer);
}

// Follows the text as a parser would, one token after another, with the open containers as a chain
// through their parents instead of a stack of calls.
bool JsonText::check() {
  enum class Expect { Value, Key, After };
  Expect expect = Expect::Value;
  std::uint32_t open = noContainer;  // the innermost open container
  std::size_t depth = 0;
  std::size_t position = skipSpace(m_text, 0);
  m_rootBegin = position;
  while (true) {
    if (expect == Expect::After) {
      if (open == noContainer) {
        m_rootEnd = position;
        return skipSpace(m_text, position) == m_text.size();
      }
      position = skipSpace(m_text, position);
      if (position >= m_text.size()) return false;
      const char c = m_text[position];
      const bool object = m_text[m_containers[open].close] == '{';
      if (c == ',') {
        position = skipSpace(m_text, position + 1);
        expect = object ? Expect::Key : Expect::Value;
        continue;
      }
      if (c != (object ? '}' : ']')) return false;
    } else {
      if (position >= m_text.size()) return false;
      const char c = m_text[position];
      if (expect == Expect::Key) {
        if (c != '"') return false;
        position = checkString(position);
        if (position == 0) return false;
        position = skipSpace(m_text, position);
        if (position >= m_text.size() || m_text[position] != ':') return false;
        position = skipSpace(m_text, position + 1);
        expect = Expect::Value;
        continue;
      }
      if (c == '{' || c == '[') {
        // Until it closes, `close` holds where it opened.
        m_containers.push_back({static_cast<std::uint32_t>(position), 0, open});
        open = static_cast<std::uint32_t>(m_containers.size() - 1);
        depth += 1;
        if (depth > m_depth) m_depth = depth;
        position = skipSpace(m_text, position + 1);
        if (position < m_text.size() && m_text[position] == (c == '{' ? '}' : ']')) {
          // empty: closes below
        } else {
          expect = c == '{' ? Expect::Key : Expect::Value;
          continue;
        }
      } else {
        if (c == '"') {
          position = checkString(position);
        } else if (c == '-' || isDigit(c)) {
          position = checkNumber(position);
        } else {
          position = checkLiteral(position);
        }
        if (position == 0) return false;
        expect = Expect::After;
        continue;
      }
    }
    // The closing bracket of the innermost container is at `position`.
    Container& closing = m_containers[open];
    closing.close = static_cast<std::uint32_t>(position);
    closing.after = static_cast<std::uint32_t>(m_containers.size());
    open = closing.parent;
    depth -= 1;
    position += 1;
    expect = Expect::After;
  }
}

std::size_t JsonText::checkString(std::size_t position) const {
  std::size_t index = position + 1;
  while (index < m_text.size()) {
    const auto byte = static_cast<unsigned char>(m_text[index]);
    if (byte == '"') return index + 1;
    if (byte < 0x20) return 0;
    if (byte >= 0x80) {
      char32_t point = 0;
      const std::size_t length = platform::utf8SequenceLength(m_text, index, point);
      if (length == 0) return 0;
      index += length;
      continue;
    }
    if (byte != '\\') {
      ++index;
      continue;
    }
    if (index + 1 >= m_text.size()) return 0;
    const char escaped = m_text[index + 1];
    if (escaped != 'u') {
      if (std::strchr("\"\\/bfnrt", escaped) == nullptr || escaped == '\0') return 0;
      index += 2;
      continue;
    }
    const std::optional<char32_t> point = hexQuad(m_text, index + 2);
    if (!point || isLowSurrogate(*point)) return 0;
    index += 6;
    if (isHighSurrogate(*point)) {
      if (index + 1 >= m_text.size() || m_text[index] != '\\' || m_text[index + 1] != 'u') return 0;
      const std::optional<char32_t> low = hexQuad(m_text, index + 2);
      if (!low || !isLowSurrogate(*low)) return 0;
      index += 6;
    }
  }
  return 0;
}

std::size_t JsonText::checkNumber(std::size_t position) const {
  const std::size_t begin = position;
  const auto digits = [&] {
    const std::size_t first = position;
    while (position < m_text.size() && isDigit(m_text[position]))
      ++position;
    return position > first;
  };
  if (m_text[position] == '-') ++position;
  if (position < m_text.size() && m_text[position] == '0') {
    ++position;
  } else if (!digits()) {
    return 0;
  }
  if (position < m_text.size() && m_text[position] == '.') {
    ++position;
    if (!digits()) return 0;
  }
  if (position < m_text.size() && (m_text[position] == 'e' || m_text[position] == 'E')) {
    ++position;
    if (position < m_text.size() && (m_text[position] == '+' || m_text[position] == '-')) ++position;
    if (!digits()) return 0;
  }
  const std::string_view number = m_text.substr(begin, position - begin);
  if (fitsInteger(number)) return position;
  return toDouble(number) ? position : 0;
}

std::size_t JsonText::checkLiteral(std::size_t position) const {
  for (const std::string_view literal : {"true", "false", "null"}) {
    if (m_text.substr(position, literal.size()) == literal) return position + literal.size();
  }
  return 0;
}

JsonValue::Type JsonValue::type() const {
  switch (m_text.front()) {
    case 'n':
      return Type::Null;
    case 't':
    case 'f':
      return Type::Bool;
    case '"':
      return Type::Text;
    case '[':
      return Type::List;
    case '{':
      return Type::Object;
    default:
      return fitsInteger(m_text) ? Type::Integer : Type::Number;
  }
}

std::optional<std::int64_t> JsonValue::int64() const {
  std::int64_t value = 0;
  const char* end = m_text.data() + m_text.size();
  const auto result = std::from_chars(m_text.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

double JsonValue::number() const {
  return toDouble(m_text).value_or(0.0);
}

std::string JsonValue::text() const {
  std::string storage;
  const std::string_view text = this->text(storage);
  if (text.data() == storage.data()) return storage;
  return std::string(text);
}

std::string_view JsonValue::text(std::string& storage) const {
  const std::string_view inner = m_text.substr(1, m_text.size() - 2);
  if (inner.find('\\') == std::string_view::npos) return inner;
  std::string& text = storage;
  text.clear();
  text.reserve(inner.size());
  for (std::size_t index = 0; index < inner.size(); ++index) {
    if (inner[index] != '\\') {
      text += inner[index];
      continue;
    }
    const char escaped = inner[++index];
    switch (escaped) {
      case 'b':
        text += '\b';
        break;
      case 'f':
        text += '\f';
        break;
      case 'n':
        text += '\n';
        break;
      case 'r':
        text += '\r';
        break;
      case 't':
        text += '\t';
        break;
      case 'u': {
        char32_t point = hexQuad(inner, index + 1).value_or(0);
        index += 4;
        if (isHighSurrogate(point)) {
          const char32_t low = hexQuad(inner, index + 3).value_or(0xDC00);
          point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
          index += 6;
        }
        platform::appendUtf8(text, point);
        break;
      }
      default:  // " \ /
        text += escaped;
    }
  }
  return text;
}

bool JsonValue::textIs(std::string_view expected) const {
  if (!isText()) return false;
  std::string storage;
  return text(storage) == expected;
}

std::size_t JsonValue::size() const {
  std::size_t count = 0;
  for ([[maybe_unused]] const JsonValue element : elements())
    ++count;
  return isObject() ? count / 2 : count;
}

JsonElements::Iterator JsonElements::begin() const {
  const std::string_view document = m_container.m_document->m_text;
  const auto open = static_cast<std::size_t>(m_container.m_text.data() - document.data());
  const std::size_t first = skipSpace(document, open + 1);
  return Iterator(m_container, first, m_container.m_container + 1);
}

JsonElements::Iterator JsonElements::end() const {
  const std::uint32_t close = m_container.m_document->m_containers[m_container.m_container].close;
  return Iterator(m_container, close, noContainer);
}

std::size_t JsonElements::Iterator::elementEnd() const {
  const JsonText& document = *m_container.m_document;
  const char c = document.m_text[m_position];
  if (c == '{' || c == '[') return document.m_containers[m_nextContainer].close + std::size_t{1};
  return scalarEnd(document.m_text, m_position);
}

JsonValue JsonElements::Iterator::operator*() const {
  const JsonText& document = *m_container.m_document;
  const char c = document.m_text[m_position];
  const bool container = c == '{' || c == '[';
  return JsonValue(document, document.m_text.substr(m_position, elementEnd() - m_position),
                   container ? m_nextContainer : noContainer);
}

JsonElements::Iterator& JsonElements::Iterator::operator++() {
  const JsonText& document = *m_container.m_document;
  const std::size_t end = elementEnd();
  const char c = document.m_text[m_position];
  if (c == '{' || c == '[') m_nextContainer = document.m_containers[m_nextContainer].after;
  const std::size_t next = skipSpace(document.m_text, end);
  const char separator = document.m_text[next];
  m_position = separator == ',' || separator == ':' ? skipSpace(document.m_text, next + 1) : next;
  return *this;
}

}  // namespace edgesim::protocol
