/*
 * Wraps the socket calls that need care around interruption and partial progress. Connecting
 * reports failure through an invalid descriptor and errno, while sending loops until the whole
 * text is written or the connection fails.
 */
#include "edgesim/protocol/UnixSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace edgesim::protocol {

FileDescriptor connectUnixSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A path as long as the field is refused too, since its terminating null must also fit.
  if (path.size() >= sizeof address.sun_path)
    throw std::runtime_error("The socket path is too long: " + path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

  FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.valid()) return socket;
  int result = 0;
  do {
    result = ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    // Closing may change errno, so the reason for the failed connect is put back for the caller.
    const int error = errno;
    socket.close();
    errno = error;
  }
  return socket;
}

uid_t peerUserId(int socket) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
    return static_cast<uid_t>(-1);
  return credentials.uid;
}

bool sendAll(int socket, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // On a non-blocking socket, wait without a time limit for room instead of spinning; an
      // interrupted wait just tries the send again.
      pollfd waiting{socket, POLLOUT, 0};
      if (::poll(&waiting, 1, -1) < 0 && errno != EINTR) return false;
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace edgesim::protocol
