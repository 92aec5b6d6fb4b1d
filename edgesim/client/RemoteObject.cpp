/*
 * Forwards each automation operation to the connection under this object's handle and reports to
 * it when the object goes.
 */
#include "edgesim/client/RemoteObject.h"

#include "edgesim/client/Connection.h"

namespace edgesim::client {

using protocol::Operation;

RemoteObject::~RemoteObject() {
  m_connection->dropped(m_handle, this);
}

solidedge::Variant RemoteObject::get(const solidedge::Member& member, solidedge::Args& args) {
  return m_connection->invoke(Operation::Get, m_handle, member, args);
}

void RemoteObject::put(const solidedge::Member& member, const solidedge::Variant& value,
                       solidedge::Args& args) {
  m_connection->invoke(Operation::Put, m_handle, member, args, value);
}

solidedge::Variant RemoteObject::call(const solidedge::Member& member, solidedge::Args& args) {
  return m_connection->invoke(Operation::Call, m_handle, member, args);
}

std::vector<solidedge::Variant> RemoteObject::items() {
  // invoke takes the arguments by non-const reference, so even an empty set needs a variable.
  solidedge::Args none;
  solidedge::Variant list = m_connection->invoke(Operation::Items, m_handle, solidedge::DispId{0}, none);
  return list.asList();
}

// The place is not needed: Connection::fetch goes through the whole batch and picks what it can
// send.
void RemoteObject::fetch(solidedge::CallBatch& batch, std::size_t) {
  m_connection->fetch(batch);
}

}  // namespace edgesim::client
