#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace solidedge {

using DispId = std::int32_t;

// A member as the caller wrote it: a dispatch identifier or a name. The layer never maps one to the other;
// an implementation of Object decides which forms it accepts.
class Member {
 public:
  Member(DispId id) : m_isId(true), m_id(id) {}          // NOLINT(google-explicit-constructor)
  Member(const char* name) : m_name(name) {}             // NOLINT(google-explicit-constructor)
  Member(std::string name) : m_name(std::move(name)) {}  // NOLINT(google-explicit-constructor)

  bool isId() const { return m_isId; }
  DispId id() const { return m_id; }
  const std::string& name() const { return m_name; }

  bool is(DispId id) const { return m_isId && m_id == id; }
  // Names compare without regard to ASCII case, as IDispatch::GetIDsOfNames does.
  bool is(std::string_view name) const;

  std::string toString() const { return m_isId ? std::to_string(m_id) : m_name; }

 private:
  bool m_isId = false;
  DispId m_id = 0;
  std::string m_name;
};

}  // namespace solidedge
