#pragma once

#include <memory>
#include <vector>

#include "edgesim/protocol/Protocol.h"
#include "solidedge/automation/Object.h"

namespace edgesim::client {

class Connection;

// An automation object that lives in the EdgeSim server; every member goes over the connection.
class RemoteObject : public solidedge::Object {
 public:
  RemoteObject(std::shared_ptr<Connection> connection, protocol::Handle handle)
      : m_connection(std::move(connection)), m_handle(handle) {}
  ~RemoteObject() override;
  RemoteObject(const RemoteObject&) = delete;
  RemoteObject& operator=(const RemoteObject&) = delete;

  solidedge::Variant get(const solidedge::Member& member, solidedge::Args& args) override;
  void put(const solidedge::Member& member, const solidedge::Variant& value, solidedge::Args& args) override;
  solidedge::Variant call(const solidedge::Member& member, solidedge::Args& args) override;
  std::vector<solidedge::Variant> items() override;
  // Sends the reads of the batch that can go with this one in a single request (Connection::fetch).
  void fetch(solidedge::CallBatch& batch, std::size_t place) override;

  protocol::Handle handle() const { return m_handle; }
  const Connection* connection() const { return m_connection.get(); }

 private:
  std::shared_ptr<Connection> m_connection;
  protocol::Handle m_handle;
};

}  // namespace edgesim::client
