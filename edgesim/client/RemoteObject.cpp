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
  solidedge::Args none;
  solidedge::Variant list = m_connection->invoke(Operation::Items, m_handle, solidedge::DispId{0}, none);
  return list.asList();
}

// A read the connection could not send with the others (an element of a read over a list that came
// another way) is made alone.
void RemoteObject::fetch(solidedge::CallBatch& batch, std::size_t place, std::size_t index) {
  m_connection->fetch(batch);
  const bool each = batch.entry(place).kind == solidedge::CallBatch::Kind::Each;
  if (!(each ? batch.answered(place, index) : batch.answered(place))) batch.perform(place, index, *this);
}

}  // namespace edgesim::client
