#include "edgesim/server/Server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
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

// The sooner of two timeouts, where null waits for ever.
const timespec* earlier(const timespec* one, const timespec* other) {
  if (one == nullptr) return other;
  if (other == nullptr) return one;
  if (one->tv_sec != other->tv_sec) return one->tv_sec < other->tv_sec ? one : other;
  return one->tv_nsec <= other->tv_nsec ? one : other;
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
  std::vector<pollfd> waiting;
  while (running) {
    waiting.clear();
    timespec pauseLeft{};
    const timespec* acceptPause = acceptPauseLeft(pauseLeft);
    // A negative descriptor is passed over by ppoll.
    waiting.push_back({acceptPause != nullptr ? -1 : m_listening->socket(), POLLIN, 0});
    waiting.push_back({m_wakeRead.get(), POLLIN, 0});
    for (const auto& connection : m_connections) {
      short events = connection->backlogged() ? 0 : POLLIN;
      if (connection->hasOutput()) events |= POLLOUT;
      waiting.push_back({connection->socket(), events, 0});
    }

    // A started command takes effect when its time comes, whether or not a client calls meanwhile: its
    // effect may be outside the application (the clipboard).
    timespec wakeLeft{};
    const timespec* timeout = earlier(acceptPause, untilNextCommand(wakeLeft));
    const int ready =
        ::ppoll(waiting.data(), waiting.size(), timeout, termination ? termination->waitMask() : nullptr);
    m_instance->runDueCommands();
    if (termination && termination->raised()) break;
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("The server cannot wait for clients: ") + std::strerror(errno));
    }
    if (waiting[1].revents != 0) {
      drain(m_wakeRead.get());
      break;
    }

    // Connections accepted below are not in `waiting` yet; they are polled from the next round.
    const std::size_t polled = waiting.size() - 2;
    std::vector<bool> gone(m_connections.size(), false);
    for (std::size_t index = 0; index < polled && running; ++index) {
      ClientConnection& connection = *m_connections[index];
      const short events = waiting[index + 2].revents;
      if (events & (POLLIN | POLLHUP | POLLERR)) gone[index] = !connection.receive();
      running = serve(connection);
      if (connection.hasOutput() && !connection.flush()) gone[index] = true;
    }
    if (!running) break;

    for (std::size_t index = gone.size(); index-- > 0;) {
      if (gone[index]) m_connections.erase(m_connections.begin() + static_cast<std::ptrdiff_t>(index));
    }
    if (waiting[0].revents != 0) acceptClients();
    updateCounts();
  }

  sendPendingAnswers();
  m_connections.clear();
  m_listening.reset();
  updateCounts();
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

const timespec* Server::untilNextCommand(timespec& left) {
  const std::optional<std::chrono::milliseconds> due = m_instance->runDueCommands();
  if (!due) return nullptr;
  left.tv_sec = static_cast<time_t>(due->count() / 1000);
  left.tv_nsec = static_cast<long>(due->count() % 1000) * 1'000'000;
  return &left;
}

const timespec* Server::acceptPauseLeft(timespec& left) {
  if (!m_acceptPausedUntil) return nullptr;
  const auto now = std::chrono::steady_clock::now();
  if (now >= *m_acceptPausedUntil) {
    m_acceptPausedUntil.reset();
    return nullptr;
  }
  const auto rest = std::chrono::duration_cast<std::chrono::nanoseconds>(*m_acceptPausedUntil - now);
  left.tv_sec = static_cast<time_t>(rest.count() / 1'000'000'000);
  left.tv_nsec = static_cast<long>(rest.count() % 1'000'000'000);
  return &left;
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
