#include "edgesim/com/ServerContext.h"

namespace edgesim::com {

DISPID NameRegistry::idOf(const std::string& name) {
  for (std::size_t index = 0; index < m_names.size(); ++index) {
    if (solidedge::Member(m_names[index]).is(name)) return firstId + static_cast<DISPID>(index);
  }
  m_names.push_back(name);
  return firstId + static_cast<DISPID>(m_names.size() - 1);
}

const std::string* NameRegistry::nameOf(DISPID id) const {
  if (id < firstId || static_cast<std::size_t>(id - firstId) >= m_names.size()) return nullptr;
  return &m_names[static_cast<std::size_t>(id - firstId)];
}

ServerContext::ServerContext(std::shared_ptr<Instance> instance, bool endWithLastClient)
    : m_instance(std::move(instance)), m_endWithLastClient(endWithLastClient) {}

void ServerContext::connectionAdded() {
  ++m_connections;
}

void ServerContext::connectionReleased() {
  if (m_connections > 0) --m_connections;
  if (m_connections == 0 && m_endWithLastClient) PostQuitMessage(0);
}

void ServerContext::afterCall() {
  m_instance->clearJournal();
  if (m_instance->hasQuit()) PostQuitMessage(0);
}

}  // namespace edgesim::com
