/*
 * Looks up the arguments of a call for the callee and stores by-reference results. A positional
 * argument takes precedence over a named one, and both lookups share one search.
 */
#include "solidedge/automation/Args.h"

#include <algorithm>

#include "solidedge/automation/Failure.h"
#include "solidedge/automation/Member.h"

namespace solidedge {

const Variant* Args::find(std::size_t index, std::string_view name) const {
  if (index < m_positional.size()) return &m_positional[index];
  if (name.empty()) return nullptr;
  for (const NamedArg& arg : m_named) {
    if (Member(arg.name).is(name)) return &arg.value;
  }
  return nullptr;
}

const Variant& Args::at(std::size_t index, std::string_view name) const {
  if (const Variant* value = find(index, name)) return *value;
  // Without a name the message gives the position counted from 1, so index 0 is reported as "1".
  std::string which = name.empty() ? std::to_string(index + 1) : std::string(name);
  throw Failure(codes::paramNotFound, "Parameter not found: " + which);
}

void Args::setResult(std::size_t index, Variant value) {
  // Results never extend the list, and named arguments cannot receive one.
  if (index >= m_positional.size()) throw Failure(codes::paramNotFound, "Parameter not found");
  m_positional[index] = std::move(value);
}

bool Args::isByRef(std::size_t index) const {
  return std::find(m_byRef.begin(), m_byRef.end(), index) != m_byRef.end();
}

}  // namespace solidedge
