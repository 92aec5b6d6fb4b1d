/*
 * Converts, compares and prints the values that cross the automation boundary, and hands out the
 * object behind a value for calls. The scalar conversions switch on the kind held; where a number
 * is wanted, text passes through numberOf, and the integer conversion sends doubles through
 * roundToInt. Those two helpers therefore decide which texts and numbers are refused.
 */
#include "solidedge/automation/Variant.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/NumberText.h"
#include "solidedge/automation/Failure.h"
#include "solidedge/automation/Member.h"
#include "solidedge/automation/Object.h"

namespace solidedge {
namespace {

Failure typeMismatch() {
  return Failure(codes::typeMismatch, "Type mismatch");
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return Member(std::string(a)).is(b);
}

// A text as a number; a text that is no number ("nan" included) is a type mismatch.
double numberOf(const std::string& text) {
  const std::optional<double> number = platform::parseNumber(text);
  if (!number) throw typeMismatch();
  return *number;
}

std::int32_t roundToInt(double value) {
  // NaN must be refused here, because it would pass both range comparisons below.
  if (!std::isfinite(value)) throw Failure(codes::overflow, "Overflow");
  double rounded = std::nearbyint(value);  // the default rounding mode rounds halves to even
  // The range is tested after rounding and before the cast, which is undefined for a value outside
  // int32. 2147483647.4 rounds down and passes; 2147483647.5 rounds to 2147483648 and overflows.
  if (rounded < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    throw Failure(codes::overflow, "Overflow");
  return static_cast<std::int32_t>(rounded);
}

std::string shortestText(double value) {
  char buffer[64];
  auto [last, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return "0";
  return std::string(buffer, last);
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

Variant::Variant(ObjectRef value) : m_value(std::move(value)) {}

bool Variant::isNothing() const {
  return isEmpty() || (isObject() && !std::get<ObjectRef>(m_value));
}

bool Variant::asBool() const {
  switch (kind()) {
    case Kind::Empty:
      return false;
    case Kind::Bool:
      return std::get<bool>(m_value);
    case Kind::Int:
      return std::get<std::int32_t>(m_value) != 0;
    case Kind::Double:
      return std::get<double>(m_value) != 0.0;
    case Kind::Text: {
      const std::string& text = std::get<std::string>(m_value);
      // The two words are matched first, in any ASCII case; any other text must be a number, else
      // numberOf throws.
      if (equalsIgnoringAsciiCase(text, "True")) return true;
      if (equalsIgnoringAsciiCase(text, "False")) return false;
      return numberOf(text) != 0.0;
    }
    default:
      throw typeMismatch();
  }
}

std::int32_t Variant::asInt() const {
  switch (kind()) {
    case Kind::Empty:
      return 0;
    case Kind::Bool:
      // True is -1, the automation value with all bits set, so code that compares the result with
      // 1 misses it.
      return std::get<bool>(m_value) ? -1 : 0;
    case Kind::Int:
      return std::get<std::int32_t>(m_value);
    case Kind::Double:
      return roundToInt(std::get<double>(m_value));
    case Kind::Text:
      // Text is read as a double and then rounded, so "2.5" gives 2 and "3.5" gives 4.
      return roundToInt(numberOf(std::get<std::string>(m_value)));
    default:
      throw typeMismatch();
  }
}

double Variant::asDouble() const {
  switch (kind()) {
    case Kind::Empty:
      return 0.0;
    case Kind::Bool:
      return std::get<bool>(m_value) ? -1.0 : 0.0;
    case Kind::Int:
      return std::get<std::int32_t>(m_value);
    case Kind::Double:
      return std::get<double>(m_value);
    case Kind::Text:
      return numberOf(std::get<std::string>(m_value));
    default:
      throw typeMismatch();
  }
}

std::string Variant::asText() const {
  switch (kind()) {
    case Kind::Empty:
      return {};
    case Kind::Bool:
      return std::get<bool>(m_value) ? "True" : "False";
    case Kind::Int:
      return std::to_string(std::get<std::int32_t>(m_value));
    case Kind::Double:
      return shortestText(std::get<double>(m_value));
    case Kind::Text:
      return std::get<std::string>(m_value);
    default:
      throw typeMismatch();
  }
}

ObjectRef Variant::asObject() const {
  if (isEmpty()) return nullptr;
  if (!isObject()) throw typeMismatch();
  return std::get<ObjectRef>(m_value);
}

const Variant::List& Variant::asList() const {
  if (kind() != Kind::List) throw typeMismatch();
  return std::get<List>(m_value);
}

Object& Variant::target() const {
  // This test comes first so that a null reference is never dereferenced and an empty value fails
  // with 91 rather than 424. The returned reference stays valid only while some ObjectRef holds
  // the object.
  if (isNothing()) throw objectNotSet();
  if (!isObject()) throw Failure(codes::objectRequired, "Object required");
  return *std::get<ObjectRef>(m_value);
}

std::vector<Variant> Variant::items() const {
  return target().items();
}

bool Variant::operator==(const Variant& other) const {
  // The variant compares the held kind before the value, so the integer 1 and the double 1.0 are
  // unequal; no coercion takes place.
  return m_value == other.m_value;
}

std::string Variant::debugString() const {
  switch (kind()) {
    case Kind::Empty:
      return "<empty>";
    case Kind::Bool:
      return std::get<bool>(m_value) ? "true" : "false";
    case Kind::Int:
      return std::to_string(std::get<std::int32_t>(m_value));
    case Kind::Double:
      return shortestText(std::get<double>(m_value));
    case Kind::Text:
      return quoted(std::get<std::string>(m_value));
    case Kind::Object:
      return std::get<ObjectRef>(m_value) ? "<object>" : "<nothing>";
    case Kind::List: {
      std::string out = "[";
      for (const Variant& item : std::get<List>(m_value)) {
        // Longer than the opening bracket means that an item has been written, since no item
        // prints as an empty text.
        if (out.size() > 1) out += ", ";
        out += item.debugString();
      }
      return out + "]";
    }
  }
  return {};
}

}  // namespace solidedge
