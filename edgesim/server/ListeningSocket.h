#pragma once

#include <sys/types.h>

#include <string>

#include "platform/posix/FileDescriptor.h"

namespace edgesim::server {

// The server's listening Unix socket. Binding makes sure the socket's folder is private to this user,
// refuses to start beside a server that answers on the path, replaces a stale socket file (and nothing
// else), and makes the socket 0600. The socket file is removed again when this object goes, unless
// another server has replaced it meanwhile.
class ListeningSocket {
 public:
  // Throws std::runtime_error (or platform::ServiceError for the folder) with the reason.
  explicit ListeningSocket(std::string path);
  ~ListeningSocket();
  ListeningSocket(const ListeningSocket&) = delete;
  ListeningSocket& operator=(const ListeningSocket&) = delete;

  int socket() const { return m_socket.get(); }
  const std::string& path() const { return m_path; }
  // The next waiting client (blocking, close-on-exec), or invalid with the reason: EAGAIN when none
  // waits, EMFILE or ENFILE when this process or the system is out of descriptors, ...
  struct Accepted {
    platform::posix::FileDescriptor peer;
    int error = 0;
  };
  Accepted accept();

 private:
  void removeStaleSocket();
  void bindAndListen();

  std::string m_path;
  platform::posix::FileDescriptor m_socket;
  dev_t m_device = 0;
  ino_t m_inode = 0;
};

}  // namespace edgesim::server
