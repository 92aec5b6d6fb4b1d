#include "edgesim/server/ListeningSocket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "edgesim/protocol/UnixSocket.h"
#include "platform/posix/PrivateFolder.h"

namespace edgesim::server {
namespace {

std::runtime_error socketError(const std::string& action, const std::string& path) {
  // Reads errno, so it must be called right after the failing system call.
  return std::runtime_error(action + " \"" + path + "\": " + std::strerror(errno));
}

}  // namespace

ListeningSocket::ListeningSocket(std::string path) : m_path(std::move(path)) {
  if (m_path.empty() || m_path.front() != '/')
    throw std::runtime_error("The socket path is not absolute: " + m_path);
  platform::posix::ensurePrivateFolder(std::filesystem::path(m_path).parent_path().string());
  removeStaleSocket();
  bindAndListen();
}

ListeningSocket::~ListeningSocket() {
  struct stat status {};
  // The path alone does not prove ownership; a server that replaced the file has a different
  // inode, and its socket must stay.
  if (::lstat(m_path.c_str(), &status) == 0 && status.st_dev == m_device && status.st_ino == m_inode)
    ::unlink(m_path.c_str());
}

ListeningSocket::Accepted ListeningSocket::accept() {
  platform::posix::FileDescriptor peer(::accept4(m_socket.get(), nullptr, nullptr, SOCK_CLOEXEC));
  const int error = peer.valid() ? 0 : errno;
  return {std::move(peer), error};
}

void ListeningSocket::removeStaleSocket() {
  struct stat status {};
  // lstat looks at the path itself, so a symbolic link counts as no socket and is refused even
  // when it points to one.
  if (::lstat(m_path.c_str(), &status) != 0) {
    if (errno == ENOENT) return;
    throw socketError("Cannot examine", m_path);
  }
  if (!S_ISSOCK(status.st_mode)) throw std::runtime_error("\"" + m_path + "\" exists and is no socket");
  // A successful connect proves that a server is listening there. The probe connection closes
  // again at the end of the condition.
  if (protocol::connectUnixSocket(m_path).valid())
    throw std::runtime_error("Another EdgeSim is already running at \"" + m_path + "\"");
  // A file that vanished since the check is as good as removed.
  if (::unlink(m_path.c_str()) != 0 && errno != ENOENT)
    throw socketError("Cannot remove the stale socket", m_path);
}

void ListeningSocket::bindAndListen() {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (m_path.size() >= sizeof address.sun_path)
    throw std::runtime_error("The socket path is too long: " + m_path);
  std::memcpy(address.sun_path, m_path.c_str(), m_path.size() + 1);

  m_socket =
      platform::posix::FileDescriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!m_socket.valid()) throw socketError("Cannot create a socket for", m_path);
  if (::bind(m_socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    throw socketError("Cannot bind", m_path);

  // The file's identity is noted as soon as bind has created it, for the comparison in the
  // destructor.
  struct stat status {};
  if (::lstat(m_path.c_str(), &status) != 0) throw socketError("Cannot examine", m_path);
  m_device = status.st_dev;
  m_inode = status.st_ino;
  // The mode is set before listening starts, and connects are refused until then, so no client
  // gets in under the default mode.
  if (::chmod(m_path.c_str(), 0600) != 0) throw socketError("Cannot restrict", m_path);
  if (::listen(m_socket.get(), SOMAXCONN) != 0) throw socketError("Cannot listen on", m_path);
}

}  // namespace edgesim::server
