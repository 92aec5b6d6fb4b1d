#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "edgesim/protocol/HandleMap.h"

namespace edgesim::server {

using protocol::Handle;

// The objects one connection holds. Handing out an object counts one reference on its handle (the same
// object keeps its handle while referenced); a release drops as many references as the client reports,
// and the handle is forgotten at zero. The application is handle 0 and is never counted.
class HandleTable : public protocol::HandleMap {
 public:
  explicit HandleTable(solidedge::ObjectRef application);

  Handle handleFor(const solidedge::ObjectRef& object) override;
  solidedge::ObjectRef objectFor(Handle handle) override;
  std::string kindOf(const solidedge::ObjectRef& object) override;
  void release(Handle handle, std::int64_t count);
  // Lets go of every object handed out.
  void clear();

  std::size_t size() const { return m_entries.size(); }

 private:
  struct Entry {
    solidedge::ObjectRef object;
    std::int64_t references = 0;
  };

  solidedge::ObjectRef m_application;
  std::unordered_map<Handle, Entry> m_entries;
  std::unordered_map<const solidedge::Object*, Handle> m_handles;
  Handle m_next = 1;
};

}  // namespace edgesim::server
