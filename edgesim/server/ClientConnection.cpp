/*
 * Moves bytes between one client's non-blocking socket and its two buffers. Receiving and flushing
 * stop when the socket would block and report that as success; false means the connection is
 * finished.
 */
#include "edgesim/server/ClientConnection.h"

#include <sys/socket.h>

#include <cerrno>

#include "edgesim/protocol/Protocol.h"

namespace edgesim::server {

ClientConnection::ClientConnection(platform::posix::FileDescriptor socket, solidedge::ObjectRef application)
    : m_socket(std::move(socket)), m_input(protocol::maxRequestBytes), m_handles(std::move(application)) {}

bool ClientConnection::receive() {
  char buffer[64 * 1024];
  while (true) {
    const ssize_t received = ::recv(m_socket.get(), buffer, sizeof buffer, 0);
    if (received > 0) {
      m_input.append(std::string_view(buffer, static_cast<std::size_t>(received)));
      // A read that does not fill the buffer has most likely emptied the socket, so a further recv
      // is saved. Exactly 65536 bytes leaves that open and reads again.
      if (static_cast<std::size_t>(received) < sizeof buffer) return true;
      continue;
    }
    if (received == 0) return false;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK;
  }
}

bool ClientConnection::flush() {
  std::size_t sent = 0;
  while (sent < m_output.size()) {
    const ssize_t count =
        ::send(m_socket.get(), m_output.data() + sent, m_output.size() - sent, MSG_NOSIGNAL);
    if (count > 0) {
      sent += static_cast<std::size_t>(count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    return false;
  }
  // Erasing once after the loop keeps the unsent rest at the front for the next flush.
  m_output.erase(0, sent);
  return true;
}

bool ClientConnection::backlogged() const {
  return m_output.size() > protocol::maxRequestBytes;
}

}  // namespace edgesim::server
