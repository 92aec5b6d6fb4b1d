#include "edgesim/server/HandleTable.h"

#include <string>

#include "edgesim/objects/SimObject.h"
#include "edgesim/protocol/ProtocolError.h"

namespace edgesim::server {

HandleTable::HandleTable(solidedge::ObjectRef application) : m_application(std::move(application)) {}

Handle HandleTable::handleFor(const solidedge::ObjectRef& object) {
  if (object == m_application) return protocol::applicationHandle;
  auto [known, added] = m_handles.try_emplace(object.get(), m_next);
  // The number is used up just for a new object, and the entry starts at zero because the next
  // line counts this handing out.
  if (added) m_entries.emplace(m_next++, Entry{object, 0});
  ++m_entries.at(known->second).references;
  return known->second;
}

solidedge::ObjectRef HandleTable::objectFor(Handle handle) {
  if (handle == protocol::applicationHandle) return m_application;
  auto entry = m_entries.find(handle);
  if (entry == m_entries.end())
    throw protocol::ProtocolError("Unknown object handle " + std::to_string(handle));
  return entry->second.object;
}

std::string HandleTable::kindOf(const solidedge::ObjectRef& object) {
  const auto* simObject = dynamic_cast<const SimObject*>(object.get());
  return simObject ? simObject->kind() : std::string();
}

void HandleTable::release(Handle handle, std::int64_t count) {
  auto entry = m_entries.find(handle);
  if (entry == m_entries.end()) return;
  entry->second.references -= count;
  if (entry->second.references > 0) return;
  // The pointer key is read from the entry, so this must come before the entry is erased. After
  // two handings out, a release of 1 keeps the handle and another forgets it.
  m_handles.erase(entry->second.object.get());
  m_entries.erase(entry);
}

void HandleTable::clear() {
  m_handles.clear();
  m_entries.clear();
}

}  // namespace edgesim::server
