#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "edgesim/objects/MemberTable.h"
#include "solidedge/automation/Automation.h"

namespace edgesim {

// The checked arguments of one member: its parameter names in order and how many are required.
// Too few or too many arguments, or a named one the member does not have, fail as COM does.
class Arguments {
 public:
  Arguments(solidedge::Args& args, std::initializer_list<std::string_view> parameters, std::size_t required);

  bool has(std::size_t index) const;
  const solidedge::Variant& value(std::size_t index) const;
  std::string text(std::size_t index) const;
  std::int32_t integer(std::size_t index) const;
  double number(std::size_t index) const;
  bool boolean(std::size_t index) const;
  void setResult(std::size_t index, solidedge::Variant result);

 private:
  solidedge::Args& m_args;
  std::vector<std::string_view> m_parameters;
};

// A member that takes no arguments.
void expectNoArguments(const solidedge::Args& args);

// The reader of a member that takes no arguments: `read(self)` gives its value.
template <class Read>
auto reader(Read read) {
  return [read = std::move(read)](auto& self, solidedge::Args& args) {
    expectNoArguments(args);
    return solidedge::Variant(read(self));
  };
}

// The writer of a property that takes no arguments: `write(self, value)` stores the value written.
template <class Write>
auto writer(Write write) {
  return [write = std::move(write)](auto& self, const solidedge::Variant& value, solidedge::Args& args) {
    expectNoArguments(args);
    write(self, value);
  };
}

}  // namespace edgesim
