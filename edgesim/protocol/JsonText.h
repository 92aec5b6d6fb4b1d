#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace edgesim::protocol {

class JsonText;
class JsonElements;

// One value of a JsonText, read in place: texts are unescaped and numbers converted only when asked for.
// Valid while its JsonText and the text it read are.
class JsonValue {
 public:
  enum class Type { Null, Bool, Integer, Number, Text, List, Object };

  // Integer: a number without fraction or exponent within 64 bits (signed or not); any other number is
  // a Number, as a document would read it.
  Type type() const;
  bool isNull() const { return m_text.front() == 'n'; }
  bool isBool() const { return m_text.front() == 't' || m_text.front() == 'f'; }
  bool isText() const { return m_text.front() == '"'; }
  bool isList() const { return m_text.front() == '['; }
  bool isObject() const { return m_text.front() == '{'; }
  bool isInteger() const { return type() == Type::Integer; }
  // An integer with no minus sign.
  bool isUnsigned() const { return isInteger() && m_text.front() != '-'; }

  bool boolean() const { return m_text.front() == 't'; }
  // An integer's value when it fits 64 signed bits.
  std::optional<std::int64_t> int64() const;
  // Any number's value.
  double number() const;
  std::string text() const;
  // A text's characters: in place when it has no escapes, else unescaped into `storage`.
  std::string_view text(std::string& storage) const;
  // Whether this is a text equal to `expected`, without unescaping a text that has no escapes.
  bool textIs(std::string_view expected) const;
  // The value as it stands in the line.
  std::string_view raw() const { return m_text; }

  // The elements of a list or the members of an object (each a key, then its value), in order.
  JsonElements elements() const;
  std::size_t size() const;

  // The value of each named member of an object (the last one where a name is repeated, as a document
  // keeps it); `others` tells whether the object has members of other names.
  template <std::size_t N>
  std::array<std::optional<JsonValue>, N> fields(const std::array<std::string_view, N>& names,
                                                 bool* others = nullptr) const;

 private:
  friend class JsonText;
  friend class JsonElements;
  JsonValue(const JsonText& document, std::string_view text, std::uint32_t container)
      : m_document(&document), m_text(text), m_container(container) {}

  const JsonText* m_document;
  std::string_view m_text;
  std::uint32_t m_container;  // a list's or object's place in the document's table
};

// The elements of a list or object value, for a range-for.
class JsonElements {
 public:
  class Iterator {
   public:
    JsonValue operator*() const;
    Iterator& operator++();
    bool operator==(const Iterator& other) const { return m_position == other.m_position; }

   private:
    friend class JsonElements;
    Iterator(const JsonValue& container, std::size_t position, std::uint32_t nextContainer)
        : m_container(container), m_position(position), m_nextContainer(nextContainer) {}
    std::size_t elementEnd() const;

    JsonValue m_container;
    std::size_t m_position;         // of the current element in the document; the container's end at the end
    std::uint32_t m_nextContainer;  // the table place of the next list or object that starts from here
  };

  explicit JsonElements(const JsonValue& container) : m_container(container) {}
  Iterator begin() const;
  Iterator end() const;

 private:
  JsonValue m_container;
};

inline JsonElements JsonValue::elements() const {
  return JsonElements(*this);
}

template <std::size_t N>
std::array<std::optional<JsonValue>, N> JsonValue::fields(const std::array<std::string_view, N>& names,
                                                          bool* others) const {
  std::array<std::optional<JsonValue>, N> values;
  bool unknown = false;
  bool isKey = true;
  std::size_t slot = N;
  std::string storage;
  for (const JsonValue element : elements()) {
    if (isKey) {
      const std::string_view key = element.text(storage);
      slot = 0;
      while (slot < N && key != names[slot])
        ++slot;
      unknown = unknown || slot == N;
    } else if (slot < N) {
      values[slot] = element;
    }
    isKey = !isKey;
  }
  if (others) *others = unknown;
  return values;
}

// One line of JSON, checked whole as a document parser would (RFC 8259: one value, strings of valid
// UTF-8 with valid escapes and surrogate pairs, finite numbers, nothing but white space around), without
// building a document: the only record kept is where each list and object ends, so that reading skips
// over them at once. Nesting is followed without recursion, so any depth is read safely.
class JsonText {
 public:
  explicit JsonText(std::string_view text);
  JsonText(const JsonText&) = delete;
  JsonText& operator=(const JsonText&) = delete;

  bool valid() const { return m_valid; }
  // The top value; only when valid.
  JsonValue root() const;
  // The deepest nesting of lists and objects.
  std::size_t depth() const { return m_depth; }

 private:
  friend class JsonValue;
  friend class JsonElements;
  struct Container {
    std::uint32_t close = 0;  // the place of its closing bracket
    std::uint32_t after = 0;  // the table place of the first container that starts after it
    std::uint32_t parent = 0;
  };

  bool check();
  std::size_t checkString(std::size_t position) const;   // past the closing quote, or 0
  std::size_t checkNumber(std::size_t position) const;   // past the number, or 0
  std::size_t checkLiteral(std::size_t position) const;  // past true, false or null, or 0

  std::string_view m_text;
  std::vector<Container> m_containers;
  std::size_t m_rootBegin = 0;
  std::size_t m_rootEnd = 0;
  std::size_t m_depth = 0;
  bool m_valid = false;
};

}  // namespace edgesim::protocol
