#include "edgesim/server/ClientConnection.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <cerrno>

#include "edgesim/protocol/Protocol.h"
#include "edgesim/protocol/UnixSocket.h"

namespace edgesim::server {
namespace {

// Blocks every asynchronous signal in the calling thread while it exists, so that the threads it starts
// meanwhile have them blocked for good. The faults a thread raises itself stay deliverable: blocked, the
// kernel would kill the process without running a handler (a sanitizer's report).
class AsynchronousSignalsBlocked {
 public:
  AsynchronousSignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS})
      sigdelset(&all, fault);
    pthread_sigmask(SIG_BLOCK, &all, &m_previous);
  }
  ~AsynchronousSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
  AsynchronousSignalsBlocked(const AsynchronousSignalsBlocked&) = delete;
  AsynchronousSignalsBlocked& operator=(const AsynchronousSignalsBlocked&) = delete;

 private:
  sigset_t m_previous{};
};

}  // namespace

ClientConnection::ClientConnection(platform::posix::FileDescriptor socket, solidedge::ObjectRef application,
                                   Service& service)
    : m_socket(std::move(socket)),
      m_input(protocol::maxRequestBytes),
      m_handles(std::move(application)),
      m_service(service) {
  const AsynchronousSignalsBlocked blocked;
  m_thread = std::thread([this] { run(); });
}

// A connection that is still served when it goes (the server's loop left by an exception) is cut off
// first, so that the join cannot wait for a client for ever.
ClientConnection::~ClientConnection() {
  if (!m_finished) stopSending();
  m_thread.join();
}

void ClientConnection::stopReading() {
  ::shutdown(m_socket.get(), SHUT_RD);
}

void ClientConnection::stopSending() {
  ::shutdown(m_socket.get(), SHUT_RDWR);
}

bool ClientConnection::clientGone() const {
  pollfd socket{m_socket.get(), 0, 0};
  return ::poll(&socket, 1, 0) == 1 && (socket.revents & POLLHUP) != 0;
}

void ClientConnection::run() {
  char buffer[64 * 1024];
  while (true) {
    const ssize_t received = ::recv(m_socket.get(), buffer, sizeof buffer, 0);
    if (received < 0 && errno == EINTR) continue;
    if (received <= 0) break;
    m_input.append(std::string_view(buffer, static_cast<std::size_t>(received)));
    if (!serveLines()) break;
  }
  m_service.release(m_handles);
  m_finished = true;
  m_service.connectionFinished();
}

bool ClientConnection::serveLines() {
  while (std::optional<protocol::LineBuffer::Line> line = m_input.next()) {
    Service::Served served = m_service.serve(*line, m_handles);
    if (served.answer && !protocol::sendAll(m_socket.get(), *served.answer)) return false;
    if (!served.readOn) return false;
  }
  return true;
}

}  // namespace edgesim::server
