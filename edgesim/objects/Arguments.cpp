/*
 * Checks a call's arguments against a member's parameter names once, at construction, then hands
 * them out by parameter index whether they came by position or by name. The typed getters go
 * through value(), which refuses an index beyond the parameter list before looking anything up.
 * The call's arguments are held by reference and the names as views, so an instance must not
 * outlive the call it serves.
 */
#include "edgesim/objects/Arguments.h"

#include <algorithm>

namespace edgesim {

using solidedge::Failure;
namespace codes = solidedge::codes;

Arguments::Arguments(solidedge::Args& args, std::initializer_list<std::string_view> parameters,
                     std::size_t required)
    : m_args(args), m_parameters(parameters) {
  if (args.positional().size() > m_parameters.size())
    throw Failure(codes::badParamCount, "Wrong number of arguments");
  for (const solidedge::NamedArg& arg : args.named()) {
    auto found = std::find_if(m_parameters.begin(), m_parameters.end(),
                              [&](std::string_view name) { return solidedge::Member(arg.name).is(name); });
    if (found == m_parameters.end())
      throw Failure(codes::paramNotFound, "Unknown named argument: " + arg.name);
    // Positional arguments fill the first parameters, so a name that maps below their count is a
    // duplicate. With {"Name", "Type"} and one positional argument, a named Name has index 0 < 1
    // and fails, while a named Type has index 1 and passes.
    if (static_cast<std::size_t>(found - m_parameters.begin()) < args.positional().size())
      throw Failure(codes::badParamCount, "Argument given twice: " + arg.name);
  }
  // Tests presence by index instead of counting, because a required parameter may be given by
  // name.
  for (std::size_t i = 0; i < required; ++i) {
    if (!has(i)) throw Failure(codes::badParamCount, "Wrong number of arguments");
  }
}

bool Arguments::has(std::size_t index) const {
  return index < m_parameters.size() && m_args.find(index, m_parameters[index]) != nullptr;
}

const solidedge::Variant& Arguments::value(std::size_t index) const {
  if (index >= m_parameters.size()) throw Failure(codes::badParamCount, "Wrong number of arguments");
  return m_args.at(index, m_parameters[index]);
}

std::string Arguments::text(std::size_t index) const {
  const solidedge::Variant& argument = value(index);
  if (argument.isObject() || argument.kind() == solidedge::Variant::Kind::List)
    throw Failure(codes::typeMismatch, "Type mismatch");
  return argument.asText();
}

std::int32_t Arguments::integer(std::size_t index) const {
  return value(index).asInt();
}
double Arguments::number(std::size_t index) const {
  return value(index).asDouble();
}
bool Arguments::boolean(std::size_t index) const {
  return value(index).asBool();
}

void Arguments::setResult(std::size_t index, solidedge::Variant result) {
  if (index >= m_args.positional().size())
    throw Failure(codes::typeMismatch, "By-reference argument must be given by position");
  m_args.setResult(index, std::move(result));
}

void expectNoArguments(const solidedge::Args& args) {
  if (!args.empty()) throw Failure(codes::badParamCount, "Wrong number of arguments");
}

}  // namespace edgesim
