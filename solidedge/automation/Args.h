#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "solidedge/automation/Variant.h"

namespace solidedge {

struct NamedArg {
  std::string name;
  Variant value;
};

// The arguments of one call: positional ones in order, then named ones. A callee writes by-reference
// results into the positional slot; the caller's byRef(...) variables receive them after the call.
class Args {
 public:
  Args() = default;
  explicit Args(std::vector<Variant> positional) : m_positional(std::move(positional)) {}

  std::vector<Variant>& positional() { return m_positional; }
  const std::vector<Variant>& positional() const { return m_positional; }
  std::vector<NamedArg>& named() { return m_named; }
  const std::vector<NamedArg>& named() const { return m_named; }

  std::size_t count() const { return m_positional.size() + m_named.size(); }
  bool empty() const { return count() == 0; }

  // Positional argument i, else the named argument of that name (name compared without regard to ASCII
  // case); fails with DISP_E_PARAMNOTFOUND when neither is given.
  const Variant& at(std::size_t index, std::string_view name = {}) const;
  // Like at(), but gives nullptr for an argument that is not given.
  const Variant* find(std::size_t index, std::string_view name = {}) const;
  // Writes a by-reference result into positional slot i (it must exist).
  void setResult(std::size_t index, Variant value);
  // Whether the caller passed positional argument i by reference (byRef); an out-of-process callee is
  // given only those to write back.
  void markByRef(std::size_t index) { m_byRef.push_back(index); }
  bool isByRef(std::size_t index) const;

 private:
  std::vector<Variant> m_positional;
  std::vector<NamedArg> m_named;
  std::vector<std::size_t> m_byRef;
};

}  // namespace solidedge
