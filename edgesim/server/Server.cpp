#include "edgesim/server/Server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <system_error>

#include "edgesim/protocol/Answer.h"
#include "edgesim/protocol/UnixSocket.h"
#include "edgesim/server/TerminationSignal.h"

namespace edgesim::server {
namespace {

using platform::posix::FileDescriptor;

// How long the answers still owed are pushed out after Quit before the connections close.
constexpr auto finalFlushTime = std::chrono::seconds(5);
// How long accepting rests when no descriptor (or thread) is left for a new client.
constexpr auto acceptPause = std::chrono::milliseconds(100);

bool outOfResources(int error) {
  return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

// Ends only because the pipe is non-blocking: once it is empty, read fails instead of waiting.
void drain(int fd) {
  char buffer[64];
  while (::read(fd, buffer, sizeof buffer) > 0) {
  }
}

// The sooner of two timeouts, where none waits for ever.
std::optional<std::chrono::milliseconds> earlier(std::optional<std::chrono::milliseconds> one,
                                                 std::optional<std::chrono::milliseconds> other) {
  if (!one) return other;
  if (!other) return one;
  return std::min(*one, *other);
}

void refuse(const FileDescriptor& peer) {
  std::string refusal = protocol::encodeFailure(
      std::nullopt,
      solidedge::Failure(solidedge::codes::accessDenied, "EdgeSim refuses a client of another user"));
  protocol::sendAll(peer.get(), refusal);
}

}  // namespace

Server::Server(std::shared_ptr<Instance> instance, ServerOptions options)
    : m_instance(std::move(instance)), m_options(std::move(options)), m_application(m_instance) {
  // Nobody reads the journal of a served instance; kept, it would grow with every call.
  m_instance->keepJournal(false);
  m_listening = std::make_unique<ListeningSocket>(m_options.socketPath);
  int stop[2];
  if (::pipe2(stop, O_NONBLOCK | O_CLOEXEC) != 0)
    throw std::runtime_error(std::string("Cannot create a pipe: ") + std::strerror(errno));
  m_stopRead = FileDescriptor(stop[0]);
  m_stopWrite = FileDescriptor(stop[1]);
}

Server::~Server() = default;

void Server::stop() {
  const char byte = 1;
  [[maybe_unused]] ssize_t written = ::write(m_stopWrite.get(), &byte, 1);
}

void Server::run() {
  if (!m_listening) return;
  std::optional<TerminationSignal> termination;
  if (m_options.handleTermination) termination.emplace();

  m_waiting.watch(m_stopRead.get(), EPOLLIN);
  m_waiting.watch(m_application.wakeDescriptor(), EPOLLIN);
  while (true) {
    const std::optional<std::chrono::milliseconds> acceptPause = acceptPauseLeft();
    if (acceptPause) {
      m_waiting.forget(m_listening->socket());
    } else {
      m_waiting.watch(m_listening->socket(), EPOLLIN);
    }
    // A started command takes effect when its time comes, whether or not a client calls meanwhile: its
    // effect may be outside the application (the clipboard).
    const std::span<const epoll_event> ready =
        m_waiting.wait(earlier(acceptPause, m_application.runDueCommands()),
                       termination ? termination->waitMask() : nullptr);
    if (termination && termination->raised()) break;
    const auto readiness = [&ready](int fd) {
      const auto event =
          std::find_if(ready.begin(), ready.end(), [fd](const epoll_event& e) { return e.data.fd == fd; });
      return event == ready.end() ? 0u : event->events;
    };
    if (readiness(m_stopRead.get()) != 0) {
      drain(m_stopRead.get());
      break;
    }
    // Cleared before what it signals is looked at, so that nothing signalled afterwards is missed.
    if (readiness(m_application.wakeDescriptor()) != 0) m_application.clearWake();
    removeFinishedConnections();
    if (m_application.hasQuit()) break;
    if (readiness(m_listening->socket()) != 0) acceptClients();
    m_connectionCount = m_connections.size();
  }

  endConnections();
  m_listening.reset();
}

void Server::acceptClients() {
  // A client that closed its connection before it connected again is done with first, as in the order
  // it did both, so that its descriptor is free for the new connection when descriptors run short.
  std::erase_if(m_connections, [](const auto& connection) { return connection->clientGone(); });
  while (true) {
    auto [peer, error] = m_listening->accept();
    if (error == EINTR || error == ECONNABORTED) continue;
    if (outOfResources(error)) pauseAccepting();
    if (!peer.valid()) return;
    if (protocol::peerUserId(peer.get()) != ::getuid()) {
      refuse(peer);
      continue;
    }
    try {
      m_connections.push_back(
          std::make_unique<ClientConnection>(std::move(peer), m_application.application(), m_application));
    } catch (const std::system_error&) {
      // No thread for the client: it sees its connection closed, and the next ones wait a little.
      pauseAccepting();
      return;
    }
  }
}

void Server::pauseAccepting() {
  m_acceptPausedUntil = std::chrono::steady_clock::now() + acceptPause;
}

std::optional<std::chrono::milliseconds> Server::acceptPauseLeft() {
  if (!m_acceptPausedUntil) return std::nullopt;
  const auto now = std::chrono::steady_clock::now();
  if (now >= *m_acceptPausedUntil) {
    m_acceptPausedUntil.reset();
    return std::nullopt;
  }
  return std::chrono::ceil<std::chrono::milliseconds>(*m_acceptPausedUntil - now);
}

void Server::removeFinishedConnections() {
  std::erase_if(m_connections, [](const auto& connection) { return connection->finished(); });
}

// Reads end first, so every connection finishes once the answer it is sending is out; a client that does
// not read it is cut off when the time is over, as its connection goes.
void Server::endConnections() {
  m_application.end();
  for (const auto& connection : m_connections)
    connection->stopReading();
  const auto deadline = std::chrono::steady_clock::now() + finalFlushTime;
  const auto allFinished = [this] {
    return std::ranges::all_of(m_connections, [](const auto& connection) { return connection->finished(); });
  };
  while (!allFinished()) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd woken{m_application.wakeDescriptor(), POLLIN, 0};
    ::poll(&woken, 1, static_cast<int>(left.count()));
    m_application.clearWake();
  }
  m_connections.clear();
  m_connectionCount = 0;
}

}  // namespace edgesim::server
