#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace solidedge {

class Object;
class Member;
using ObjectRef = std::shared_ptr<Object>;

// A value that crosses the automation boundary: empty, bool, int32, double, text (UTF-8), an object
// reference or a list. Conversions follow the automation coercion rules and throw Failure 13 (type
// mismatch) or 6 (overflow) where those rules refuse.
class Variant {
 public:
  using List = std::vector<Variant>;
  enum class Kind { Empty, Bool, Int, Double, Text, Object, List };

  Variant() = default;
  Variant(bool value) : m_value(value) {}                           // NOLINT(google-explicit-constructor)
  Variant(std::int32_t value) : m_value(value) {}                   // NOLINT(google-explicit-constructor)
  Variant(double value) : m_value(value) {}                         // NOLINT(google-explicit-constructor)
  Variant(const char* value) : m_value(std::string(value)) {}       // NOLINT(google-explicit-constructor)
  Variant(std::string value) : m_value(std::move(value)) {}         // NOLINT(google-explicit-constructor)
  Variant(std::string_view value) : m_value(std::string(value)) {}  // NOLINT(google-explicit-constructor)
  Variant(ObjectRef value);                                         // NOLINT(google-explicit-constructor)
  Variant(List value) : m_value(std::move(value)) {}                // NOLINT(google-explicit-constructor)

  Kind kind() const { return static_cast<Kind>(m_value.index()); }
  bool isEmpty() const { return kind() == Kind::Empty; }
  bool isObject() const { return kind() == Kind::Object; }
  // True for an empty value and for an empty object reference ("Nothing").
  bool isNothing() const;

  bool asBool() const;
  std::int32_t asInt() const;  // doubles round half to even, as CLng does
  double asDouble() const;
  std::string asText() const;  // bool gives "True"/"False"; doubles their shortest exact form
  ObjectRef asObject() const;  // empty gives an empty reference; other kinds fail with 13
  const List& asList() const;

  // Calls through the held object. An empty value or empty reference fails with 91; a value that is no
  // object fails with 424. Extra arguments are values, named(...) or byRef(...) (see Dispatch.h).
  template <class... A>
  Variant get(const Member& member, A&&... args) const;
  template <class... A>
  void put(const Member& member, const Variant& value, A&&... args) const;
  template <class... A>
  Variant call(const Member& member, A&&... args) const;
  std::vector<Variant> items() const;

  // Same kind and value; objects compare by identity.
  bool operator==(const Variant& other) const;

  // A short readable form for journals and messages, e.g. 42, "text", true, <object>, [1, 2].
  std::string debugString() const;

 private:
  friend class CallBatch;  // its reads go through their targets as calls through a value do
  Object& target() const;

  std::variant<std::monostate, bool, std::int32_t, double, std::string, ObjectRef, List> m_value;
};

}  // namespace solidedge
