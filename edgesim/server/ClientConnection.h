#pragma once

#include <string>

#include "edgesim/protocol/LineBuffer.h"
#include "edgesim/server/HandleTable.h"
#include "platform/posix/FileDescriptor.h"

namespace edgesim::server {

// One accepted client: its non-blocking socket, the bytes received but not yet served, the answers not
// yet sent, and the objects it holds.
class ClientConnection {
 public:
  ClientConnection(platform::posix::FileDescriptor socket, solidedge::ObjectRef application);

  int socket() const { return m_socket.get(); }
  HandleTable& handles() { return m_handles; }
  protocol::LineBuffer& input() { return m_input; }

  // Reads what has arrived; false when the client has gone.
  bool receive();
  void queue(const std::string& answer) { m_output += answer; }
  // Sends what the socket takes now; false when the client has gone.
  bool flush();
  bool hasOutput() const { return !m_output.empty(); }
  // While the client does not read its answers, its further requests wait.
  bool backlogged() const;

 private:
  platform::posix::FileDescriptor m_socket;
  protocol::LineBuffer m_input;
  std::string m_output;
  HandleTable m_handles;
};

}  // namespace edgesim::server
