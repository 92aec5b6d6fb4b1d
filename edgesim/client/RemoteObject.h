#pragma once

#include <memory>
#include <string>
#include <vector>

#include "edgesim/protocol/Protocol.h"
#include "solidedge/automation/Object.h"

namespace edgesim::client {

class Connection;

// An automation object that lives in the EdgeSim server; every member goes over the connection. A member
// with a name and a number goes by its name where the server's objects of this kind know it, else by its
// number (the connection's MemberNames, asked with "ids" requests).
class RemoteObject : public solidedge::Object {
 public:
  RemoteObject(std::shared_ptr<Connection> connection, protocol::Handle handle, std::string kind)
      : m_connection(std::move(connection)), m_handle(handle), m_kind(std::move(kind)) {}
  ~RemoteObject() override;
  RemoteObject(const RemoteObject&) = delete;
  RemoteObject& operator=(const RemoteObject&) = delete;

  solidedge::Variant get(const solidedge::Member& member, solidedge::Args& args) override;
  void put(const solidedge::Member& member, const solidedge::Variant& value, solidedge::Args& args) override;
  solidedge::Variant call(const solidedge::Member& member, solidedge::Args& args) override;
  std::vector<solidedge::Variant> items() override;
  // Sends the reads of the batch that can go with this one in a single request (Connection::fetch).
  void fetch(solidedge::CallBatch& batch, std::size_t place, std::size_t index) override;

  std::optional<solidedge::DispId> dispatchIdOf(const std::string& name) override;

  protocol::Handle handle() const { return m_handle; }
  const std::string& kind() const { return m_kind; }
  // The member as it goes on the wire to this object.
  solidedge::Member wireMember(const solidedge::Member& member);
  // As wireMember without asking the server: a member with a name goes by it unless this kind was found
  // not to know it. For reads that travel in a batch, which would lose its single round trip otherwise.
  solidedge::Member batchMember(const solidedge::Member& member) const;
  const Connection* connection() const { return m_connection.get(); }

 private:
  std::shared_ptr<Connection> m_connection;
  protocol::Handle m_handle;
  std::string m_kind;
};

}  // namespace edgesim::client
