#include "edgesim/com/UserCommandsObject.h"

namespace edgesim::com {

using solidedge::Failure;
namespace codes = solidedge::codes;

solidedge::Variant UserCommandsObject::call(const solidedge::Member& member, solidedge::Args& args) {
  if (member.isId()) throw Failure(codes::memberNotFound, "The commands are called by name");
  return m_commands.run(member.name(), args);
}

solidedge::Variant UserCommandsObject::get(const solidedge::Member& member, solidedge::Args& args) {
  return call(member, args);
}

void UserCommandsObject::put(const solidedge::Member& member, const solidedge::Variant&, solidedge::Args&) {
  throw Failure(codes::memberNotFound, member.toString() + " cannot be written");
}

std::vector<solidedge::Variant> UserCommandsObject::items() {
  throw Failure(codes::memberNotFound, "The commands are no collection");
}

}  // namespace edgesim::com
