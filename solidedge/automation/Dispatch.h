/*
 * Turns the C++ argument list of Variant::get, put and call into the Args that an Object receives.
 * Each call packs its arguments in an ArgPack, resolves the target, makes the call and then copies
 * by-reference results back into the caller's variables.
 */
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "solidedge/automation/Object.h"

namespace solidedge {

// A by-reference argument: the variable receives what the callee wrote after the call.
struct ByRef {
  Variant& target;
};
inline ByRef byRef(Variant& target) {
  return ByRef{target};
}
inline NamedArg named(std::string name, Variant value) {
  return NamedArg{std::move(name), std::move(value)};
}

namespace detail {

class ArgPack {
 public:
  template <class... A>
  explicit ArgPack(A&&... args) {
    (add(std::forward<A>(args)), ...);
  }
  Args& args() { return m_args; }
  void writeBack() {
    for (auto& [index, target] : m_refs)
      *target = m_args.positional()[index];
  }

 private:
  void add(NamedArg arg) { m_args.named().push_back(std::move(arg)); }
  void add(ByRef ref) {
    // The size before push_back is the slot that the value is about to take: in call(member, 5,
    // byRef(v)) it is 1. Named arguments go to their own list and do not shift it.
    m_refs.emplace_back(m_args.positional().size(), &ref.target);
    m_args.markByRef(m_args.positional().size());
    m_args.positional().push_back(ref.target);
  }
  template <class T>
  void add(T&& value) {
    m_args.positional().emplace_back(std::forward<T>(value));
  }

  Args m_args;
  std::vector<std::pair<std::size_t, Variant*>> m_refs;
};

}  // namespace detail

template <class... A>
Variant Variant::get(const Member& member, A&&... args) const {
  detail::ArgPack pack(std::forward<A>(args)...);
  Variant result = target().get(member, pack.args());
  // Reached only when the call returned; after a Failure the byRef variables keep their old
  // values.
  pack.writeBack();
  return result;
}

template <class... A>
void Variant::put(const Member& member, const Variant& value, A&&... args) const {
  detail::ArgPack pack(std::forward<A>(args)...);
  target().put(member, value, pack.args());
  pack.writeBack();
}

template <class... A>
Variant Variant::call(const Member& member, A&&... args) const {
  detail::ArgPack pack(std::forward<A>(args)...);
  Variant result = target().call(member, pack.args());
  pack.writeBack();
  return result;
}

}  // namespace solidedge
