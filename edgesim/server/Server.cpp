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

#include "edgesim/protocol/Answer.h"
#include "edgesim/protocol/UnixSocket.h"
#include "edgesim/server/TerminationSignal.h"

namespace edgesim::server {
namespace {

using platform::posix::FileDescriptor;

// How long the answers still owed are pushed out after Quit before the connections close.
constexpr auto finalFlushTime = std::chrono::seconds(5);
// How long accepting rests when no descriptor is left for a new client.
constexpr auto acceptPause = std::chrono::milliseconds(100);

bool outOfResources(int error) {
  return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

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
    : m_instance(std::move(instance)), m_options(std::move(options)), m_handler(*m_instance) {
  // Nobody reads the journal of a served instance; kept, it would grow with every call.
  m_instance->keepJournal(false);
  m_listening = std::make_unique<ListeningSocket>(m_options.socketPath);
  int wake[2];
  if (::pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0)
    throw std::runtime_error(std::string("Cannot create a pipe: ") + std::strerror(errno));
  m_wakeRead = FileDescriptor(wake[0]);
  m_wakeWrite = FileDescriptor(wake[1]);
}

Server::~Server() = default;

void Server::stop() {
  const char byte = 1;
  [[maybe_unused]] ssize_t written = ::write(m_wakeWrite.get(), &byte, 1);
}

void Server::run() {
  std::optional<TerminationSignal> termination;
  if (m_options.handleTermination) termination.emplace();

  bool running = m_listening != nullptr;
  if (running) m_waiting.watch(m_wakeRead.get(), EPOLLIN);
  while (running) {
    const std::optional<std::chrono::milliseconds> acceptPause = acceptPauseLeft();
    watchDescriptors(!acceptPause);
    // A started command takes effect when its time comes, whether or not a client calls meanwhile: its
    // effect may be outside the application (the clipboard).
    const std::span<const epoll_event> ready = m_waiting.wait(
        earlier(acceptPause, untilNextCommand()), termination ? termination->waitMask() : nullptr);
    m_instance->runDueCommands();
    if (termination && termination->raised()) break;
    const auto readiness = [&ready](int fd) {
      const auto event =
          std::find_if(ready.begin(), ready.end(), [fd](const epoll_event& e) { return e.data.fd == fd; });
      return event == ready.end() ? 0u : event->events;
    };
    if (readiness(m_wakeRead.get()) != 0) {
      drain(m_wakeRead.get());
      break;
    }

    for (std::size_t index = 0; index < m_connections.size() && running;) {
      ClientConnection& connection = *m_connections[index];
      bool gone = false;
      if (readiness(connection.socket()) & (EPOLLIN | EPOLLHUP | EPOLLERR)) gone = !connection.receive();
      running = serve(connection);
      if (connection.hasOutput() && !connection.flush()) gone = true;
      // After a quit the connections stay until their answers are out.
      if (gone && running) {
        m_waiting.forget(connection.socket());
        m_connections.erase(m_connections.begin() + static_cast<std::ptrdiff_t>(index));
      } else {
        ++index;
      }
    }
    if (!running) break;
    if (readiness(m_listening->socket()) != 0) acceptClients();
    updateCounts();
  }

  sendPendingAnswers();
  m_connections.clear();
  m_listening.reset();
  updateCounts();
}

void Server::watchDescriptors(bool accepting) {
  if (accepting) {
    m_waiting.watch(m_listening->socket(), EPOLLIN);
  } else {
    m_waiting.forget(m_listening->socket());
  }
  for (const auto& connection : m_connections) {
    std::uint32_t events = connection->backlogged() ? 0u : std::uint32_t{EPOLLIN};
    if (connection->hasOutput()) events |= EPOLLOUT;
    m_waiting.watch(connection->socket(), events);
  }
}

bool Server::serve(ClientConnection& connection) {
  while (!connection.backlogged()) {
    std::optional<protocol::LineBuffer::Line> line = connection.input().next();
    if (!line) return true;
    if (line->oversized) {
      connection.queue(m_handler.oversized());
      continue;
    }
    if (std::optional<std::string> answer = m_handler.handle(line->text, connection.handles()))
      connection.queue(*answer);
    if (m_instance->hasQuit()) return false;
  }
  return true;
}

void Server::acceptClients() {
  while (true) {
    auto [peer, error] = m_listening->accept();
    if (error == EINTR || error == ECONNABORTED) continue;
    if (outOfResources(error)) m_acceptPausedUntil = std::chrono::steady_clock::now() + acceptPause;
    if (!peer.valid()) return;
    if (protocol::peerUserId(peer.get()) != ::getuid()) {
      refuse(peer);
      continue;
    }
    m_connections.push_back(std::make_unique<ClientConnection>(std::move(peer), m_instance->application()));
  }
}

std::optional<std::chrono::milliseconds> Server::untilNextCommand() {
  return m_instance->runDueCommands();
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

void Server::sendPendingAnswers() {
  const auto deadline = std::chrono::steady_clock::now() + finalFlushTime;
  for (const auto& connection : m_connections) {
    while (connection->hasOutput() && connection->flush() && connection->hasOutput()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd writable{connection->socket(), POLLOUT, 0};
      ::poll(&writable, 1, static_cast<int>(left.count()));
    }
  }
}

void Server::updateCounts() {
  std::size_t handles = 0;
  for (const auto& connection : m_connections)
    handles += connection->handles().size();
  m_liveHandles = handles;
  m_connectionCount = m_connections.size();
}

}  // namespace edgesim::server
