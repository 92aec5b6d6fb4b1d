#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace solidedge {

using DispId = std::int32_t;

// A member of Solid Edge's object model by its documented name, with the dispatch identifier that is used
// where the application does not know the name, and the key of the public source that documents the name.
// Reads as that number where a bare number is wanted.
struct NamedMember {
  const char* name;
  DispId id;
  const char* source;

  constexpr operator DispId() const { return id; }  // NOLINT(google-explicit-constructor)
};

// A member as the caller wrote it: a dispatch identifier, a name, or both (a NamedMember). The layer
// never maps one to the other by itself; an implementation of Object decides which forms it accepts and,
// for a member with both, resolves the name on the live object and takes the number only where the
// application does not know the name (see MemberNames).
class Member {
 public:
  Member(DispId id) : m_hasId(true), m_id(id) {}         // NOLINT(google-explicit-constructor)
  Member(const char* name) : m_name(name) {}             // NOLINT(google-explicit-constructor)
  Member(std::string name) : m_name(std::move(name)) {}  // NOLINT(google-explicit-constructor)
  Member(const NamedMember& member)                      // NOLINT(google-explicit-constructor)
      : m_hasId(true), m_id(member.id), m_name(member.name) {}

  // Given by number only.
  bool isId() const { return m_hasId && m_name.empty(); }
  bool hasId() const { return m_hasId; }
  bool hasName() const { return !m_name.empty(); }
  DispId id() const { return m_id; }
  const std::string& name() const { return m_name; }

  bool is(DispId id) const { return m_hasId && m_id == id; }
  // Names compare without regard to ASCII case, as IDispatch::GetIDsOfNames does.
  bool is(std::string_view name) const;

  // The name where there is one, else the number.
  std::string toString() const { return hasName() ? m_name : std::to_string(m_id); }

 private:
  bool m_hasId = false;
  DispId m_id = 0;
  std::string m_name;
};

// Orders member names without regard to ASCII case, as Member::is compares them; transparent, so that a
// name is found in a container keyed by it without a copy.
struct NameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

}  // namespace solidedge
