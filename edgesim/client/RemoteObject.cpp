#include "edgesim/client/RemoteObject.h"

#include "edgesim/client/Connection.h"

#include <optional>

namespace edgesim::client {

using protocol::Operation;

RemoteObject::~RemoteObject() {
  m_connection->dropped(m_handle, this);
}

solidedge::Variant RemoteObject::get(const solidedge::Member& member, solidedge::Args& args) {
  return m_connection->invoke(Operation::Get, m_handle, wireMember(member), args);
}

void RemoteObject::put(const solidedge::Member& member, const solidedge::Variant& value,
                       solidedge::Args& args) {
  m_connection->invoke(Operation::Put, m_handle, wireMember(member), args, value);
}

solidedge::Variant RemoteObject::call(const solidedge::Member& member, solidedge::Args& args) {
  return m_connection->invoke(Operation::Call, m_handle, wireMember(member), args);
}

std::optional<solidedge::DispId> RemoteObject::dispatchIdOf(const std::string& name) {
  solidedge::Args none;
  const solidedge::Variant id = m_connection->invoke(Operation::Ids, m_handle, name, none);
  if (id.isEmpty()) return std::nullopt;
  return id.asInt();
}

solidedge::Member RemoteObject::wireMember(const solidedge::Member& member) {
  if (!member.hasName() || !member.hasId()) return member;
  const auto lookUp = [this](const std::string& name) { return dispatchIdOf(name); };
  if (m_connection->memberNames().idOfName(m_kind, member, lookUp)) return solidedge::Member(member.name());
  return solidedge::Member(member.id());
}

std::vector<solidedge::Variant> RemoteObject::items() {
  // invoke takes the arguments by non-const reference, so even an empty set needs a variable.
  solidedge::Args none;
  solidedge::Variant list = m_connection->invoke(Operation::Items, m_handle, solidedge::DispId{0}, none);
  return list.asList();
}

solidedge::Member RemoteObject::batchMember(const solidedge::Member& member) const {
  if (!member.hasName() || !member.hasId()) return member;
  if (m_connection->memberNames().knownUnknown(m_kind, member)) return solidedge::Member(member.id());
  return solidedge::Member(member.name());
}

// A read the connection could not send with the others (an element of a read over a list that came
// another way) is made alone.
void RemoteObject::fetch(solidedge::CallBatch& batch, std::size_t place, std::size_t index) {
  m_connection->fetch(batch);
  const bool each = batch.entry(place).kind == solidedge::CallBatch::Kind::Each;
  if (!(each ? batch.answered(place, index) : batch.answered(place))) batch.perform(place, index, *this);
}

}  // namespace edgesim::client
