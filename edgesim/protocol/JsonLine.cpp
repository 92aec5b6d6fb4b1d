#include "edgesim/protocol/JsonLine.h"

#include <charconv>
#include <cmath>

#include "platform/Unicode.h"

namespace edgesim::protocol {

using solidedge::Variant;

namespace {

// A character that goes into a JSON text as it is: printable ASCII but the quote and the backslash.
bool isPlain(unsigned char byte) {
  return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
}

}  // namespace

JsonLine::JsonLine() {
  m_text.reserve(256);
}

// Every element but the first of the line ends a value (a bracket, a quote, a digit or a letter), unless
// it opened an object or list or ended a key.
void JsonLine::element() {
  if (m_text.empty()) return;
  const char last = m_text.back();
  if (last != '{' && last != '[' && last != ':') m_text += ',';
}

JsonLine& JsonLine::beginObject() {
  element();
  m_text += '{';
  return *this;
}

JsonLine& JsonLine::endObject() {
  m_text += '}';
  return *this;
}

JsonLine& JsonLine::beginList() {
  element();
  m_text += '[';
  return *this;
}

JsonLine& JsonLine::endList() {
  m_text += ']';
  return *this;
}

JsonLine& JsonLine::key(std::string_view name) {
  text(name);
  m_text += ':';
  return *this;
}

JsonLine& JsonLine::null() {
  element();
  m_text += "null";
  return *this;
}

JsonLine& JsonLine::boolean(bool value) {
  element();
  m_text += value ? "true" : "false";
  return *this;
}

JsonLine& JsonLine::integer(std::int64_t value) {
  element();
  // The longest value, the smallest 64-bit integer, takes 20 characters with its sign.
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  m_text.append(digits, written.ptr);
  return *this;
}

// The shortest form that reads back to the same double, with a fraction where it would read as a whole
// number; values that are not finite are tagged.
JsonLine& JsonLine::number(double value) {
  if (!std::isfinite(value)) {
    beginObject().key("double").text(std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf");
    return endObject();
  }
  element();
  char digits[32];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  const std::string_view shortest(digits, static_cast<std::size_t>(written.ptr - digits));
  m_text += shortest;
  // 3.0 comes out as "3" and becomes "3.0", so the reader sees a double; 1e+22 has its exponent
  // and stays as it is.
  if (shortest.find_first_of(".e") == std::string_view::npos) m_text += ".0";
  return *this;
}

JsonLine& JsonLine::text(std::string_view value) {
  element();
  static constexpr char hex[] = "0123456789abcdef";
  m_text += '"';
  std::size_t position = 0;
  while (position < value.size()) {
    // A run of characters that go as they are, at once.
    std::size_t plain = position;
    while (plain < value.size() && isPlain(static_cast<unsigned char>(value[plain])))
      ++plain;
    m_text.append(value.substr(position, plain - position));
    position = plain;
    if (position == value.size()) break;
    const auto byte = static_cast<unsigned char>(value[position]);
    if (byte >= 0x80) {
      char32_t point = 0;
      const std::size_t length = platform::utf8SequenceLength(value, position, point);
      if (length == 0) {
        m_text += "\xEF\xBF\xBD";
        ++position;
      } else {
        m_text.append(value.substr(position, length));
        position += length;
      }
      continue;
    }
    ++position;
    switch (byte) {
      case '"':
        m_text += "\\\"";
        break;
      case '\\':
        m_text += "\\\\";
        break;
      case '\n':
        m_text += "\\n";
        break;
      case '\r':
        m_text += "\\r";
        break;
      case '\t':
        m_text += "\\t";
        break;
      default:
        if (byte < 0x20) {
          m_text += "\\u00";
          m_text += hex[byte >> 4];
          m_text += hex[byte & 0xF];
        } else {
          m_text += static_cast<char>(byte);
        }
    }
  }
  m_text += '"';
  return *this;
}

JsonLine& JsonLine::list(const std::vector<Variant>& values, HandleMap& handles) {
  beginList();
  for (const Variant& value : values)
    variant(value, handles);
  return endList();
}

JsonLine& JsonLine::variant(const Variant& value, HandleMap& handles) {
  switch (value.kind()) {
    case Variant::Kind::Empty:
      return null();
    case Variant::Kind::Bool:
      return boolean(value.asBool());
    case Variant::Kind::Int:
      return integer(value.asInt());
    case Variant::Kind::Double:
      return number(value.asDouble());
    case Variant::Kind::Text:
      return text(value.asText());
    case Variant::Kind::Object: {
      const solidedge::ObjectRef object = value.asObject();
      beginObject().key("object");
      if (object) {
        integer(handles.handleFor(object));
        if (std::string kind = handles.kindOf(object); !kind.empty()) key("kind").text(kind);
      } else {
        null();
      }
      return endObject();
    }
    case Variant::Kind::List:
      return list(value.asList(), handles);
  }
  return null();
}

std::string JsonLine::finish() {
  m_text += '\n';
  // Moves the text out, so the writer is spent after this call.
  return std::move(m_text);
}

}  // namespace edgesim::protocol
