#include "edgesim/client/Connection.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "edgesim/client/RemoteObject.h"
#include "edgesim/protocol/Answer.h"
#include "edgesim/protocol/ProtocolError.h"
#include "edgesim/protocol/UnixSocket.h"
#include "solidedge/automation/Failure.h"

namespace edgesim::client {

using protocol::Handle;
using solidedge::Failure;
namespace codes = solidedge::codes;

namespace {

// Get leaves the switch instead of returning inside it, so that the function returns a value on
// every path.
protocol::Operation operationOf(solidedge::CallBatch::Kind kind) {
  switch (kind) {
    case solidedge::CallBatch::Kind::Items:
      return protocol::Operation::Items;
    case solidedge::CallBatch::Kind::Each:
      return protocol::Operation::Each;
    case solidedge::CallBatch::Kind::Call:
      return protocol::Operation::Call;
    case solidedge::CallBatch::Kind::Get:
      break;
  }
  return protocol::Operation::Get;
}

}  // namespace

// Turns this connection's proxies into handles and handles into proxies while values are coded.
class Connection::Handles : public protocol::HandleMap {
 public:
  explicit Handles(Connection& connection) : m_connection(connection) {}

  Handle handleFor(const solidedge::ObjectRef& object) override {
    const auto* remote = dynamic_cast<const RemoteObject*>(object.get());
    if (!remote || remote->connection() != &m_connection)
      throw Failure(codes::typeMismatch, "Only objects of the connected EdgeSim can be passed to it");
    return remote->handle();
  }
  solidedge::ObjectRef objectFor(Handle handle) override { return m_connection.proxyFor(handle); }
  solidedge::ObjectRef objectOfKind(Handle handle, const std::string& kind) override {
    return m_connection.proxyFor(handle, kind);
  }

 private:
  Connection& m_connection;
};

std::shared_ptr<Connection> Connection::open(const std::string& socketPath, Deadline deadline) {
  platform::posix::FileDescriptor socket;
  try {
    socket = protocol::connectUnixSocket(socketPath);
  } catch (const std::runtime_error& error) {
    throw Failure(codes::invalidArg, error.what());
  }
  if (!socket.valid()) throw Failure(codes::operationUnavailable, "Operation unavailable");
  // Checked before the first request, so nothing is sent to a server that runs under another user
  // id.
  if (protocol::peerUserId(socket.get()) != ::getuid())
    throw Failure(codes::accessDenied, "The EdgeSim at \"" + socketPath + "\" belongs to another user");

  // The connection must be owned by a shared_ptr before any proxy is made, since proxyFor calls
  // shared_from_this. The deadline set next covers the ping and stays in force for later calls
  // until setDeadline changes it.
  auto connection = std::make_shared<Connection>(std::move(socket));
  connection->setDeadline(deadline);
  try {
    connection->m_serverProcessId = connection->command("ping").asInt();
  } catch (const Failure& failure) {
    // A server that goes away during the ping counts as none running. Other codes, callTimedOut
    // among them, pass through unchanged.
    if (failure.code() == codes::serverUnavailable)
      throw Failure(codes::operationUnavailable, "Operation unavailable");
    throw;
  }
  return connection;
}

Connection::Connection(platform::posix::FileDescriptor socket)
    : m_socket(std::move(socket)), m_input(protocol::maxAnswerBytes) {}

Connection::~Connection() = default;

solidedge::ObjectRef Connection::application() {
  return proxyFor(protocol::applicationHandle);
}

solidedge::Variant Connection::invoke(protocol::Operation operation, Handle handle,
                                      const solidedge::Member& member, solidedge::Args& args,
                                      const solidedge::Variant& value) {
  Handles handles(*this);
  protocol::Request request;
  request.handle = handle;
  request.operation = operation;
  request.member = member;
  request.args = args;
  request.value = value;
  const auto firstTry = std::chrono::steady_clock::now();
  protocol::Answer answer = roundTrip(request, handles);
  while (answer.failure && answer.failure->code() == codes::callRejected) {
    const auto pause = m_busyRetry.pauseAfter(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - firstTry));
    if (!pause) break;
    std::this_thread::sleep_for(*pause);
    answer = roundTrip(request, handles);
  }
  // Outside the locks: replacing arguments may drop proxies, which report back here.
  if (answer.failure) throw *answer.failure;
  if (answer.byRef && answer.byRef->size() == args.positional().size())
    args.positional() = std::move(*answer.byRef);
  return answer.value;
}

void Connection::fetch(solidedge::CallBatch& batch) {
  Handles handles(*this);
  protocol::Request request;
  request.operation = protocol::Operation::Batch;
  std::vector<std::size_t> places;  // the batch's place of each read sent
  std::unordered_map<std::size_t, std::size_t> sentAs;
  const auto ownObject = [&](const solidedge::Variant& value) -> RemoteObject* {
    if (!value.isObject() || value.isNothing()) return nullptr;
    auto* remote = dynamic_cast<RemoteObject*>(value.asObject().get());
    return remote && remote->connection() == this ? remote : nullptr;
  };
  for (std::size_t place = 0; place < batch.size(); ++place) {
    if (batch.answered(place)) continue;
    const solidedge::CallBatch::Entry& entry = batch.entry(place);
    protocol::BatchRead read;
    read.member = entry.member;
    if (entry.kind == solidedge::CallBatch::Kind::Each) {
      // Over a list sent in this request, and only when none of its elements is made yet.
      auto sent = sentAs.find(*entry.targetRead);
      if (entry.elements || sent == sentAs.end()) continue;
      read.read = sent->second;
    } else if (!entry.targetRead) {
      RemoteObject* target = ownObject(entry.object);
      if (!target) continue;
      read.handle = target->handle();
      read.member = target->batchMember(entry.member);
    } else if (auto sent = sentAs.find(*entry.targetRead); sent != sentAs.end()) {
      read.read = sent->second;
    } else {
      const solidedge::CallBatch::Entry& targetRead = batch.entry(*entry.targetRead);
      RemoteObject* target = targetRead.value ? ownObject(*targetRead.value) : nullptr;
      if (!target) continue;
      read.handle = target->handle();
      read.member = target->batchMember(entry.member);
    }
    // A read of a read sent with it goes by the name of a member that has one (its target's kind is not
    // known yet), as do reads on objects whose kind has not been asked about the name: the server knows
    // every name it serves.
    read.operation = operationOf(entry.kind);
    read.args = entry.args;
    read.named = entry.named;
    read.targetOnly = entry.targetOnly;
    sentAs.emplace(place, places.size());
    places.push_back(place);
    request.reads.push_back(std::move(read));
  }
  if (places.empty()) return;

  protocol::Answer answer;
  try {
    answer = roundTrip(request, handles);
  } catch (const Failure& failure) {
    answer.failure = failure;
  }
  if (answer.failure) {
    for (const std::size_t place : places)
      batch.fail(place, *answer.failure);
    return;
  }
  if (!answer.answers || answer.answers->size() != places.size()) {
    std::lock_guard lock(m_callMutex);
    lose("the answer does not fit the batch");
  }
  for (std::size_t index = 0; index < places.size(); ++index) {
    protocol::ReadAnswer& read = (*answer.answers)[index];
    const solidedge::CallBatch::Entry& entry = batch.entry(places[index]);
    const bool each = entry.kind == solidedge::CallBatch::Kind::Each;
    const bool counted = entry.targetOnly && entry.kind == solidedge::CallBatch::Kind::Items;
    if (read.failure) {
      batch.fail(places[index], std::move(*read.failure));
    } else if (each != read.elements.has_value() || (read.count && !counted)) {
      std::lock_guard lock(m_callMutex);
      lose("the answer does not fit the batch");
    } else if (each) {
      std::vector<solidedge::CallBatch::Outcome> elements;
      elements.reserve(read.elements->size());
      for (protocol::ReadAnswer& element : *read.elements)
        elements.push_back({element.failure ? std::nullopt : std::optional(std::move(element.value)),
                            std::move(element.failure)});
      batch.answerEach(places[index], std::move(elements));
    } else if (read.count) {
      // A targetOnly items read: its elements stay with the server, only their number is needed here.
      batch.answer(places[index], solidedge::Variant(std::vector<solidedge::Variant>(*read.count)));
    } else {
      batch.answer(places[index], std::move(read.value));
    }
  }
}

protocol::Answer Connection::roundTrip(protocol::Request& request, Handles& handles) {
  std::lock_guard lock(m_callMutex);
  if (m_lost) lose("the connection was lost before");
  request.id = m_nextId++;
  const std::string_view answerLine = exchange(protocol::encodeRequest(request, handles));
  protocol::Answer answer;
  try {
    answer = protocol::parseAnswer(answerLine, handles);
  } catch (const protocol::ProtocolError& error) {
    lose(error.what());
  }
  // An answer without id is the server's failure for a request it could not read: this one.
  if (answer.id && *answer.id != request.id) lose("the answer belongs to another request");
  return answer;
}

solidedge::Variant Connection::command(const std::string& name, std::vector<solidedge::Variant> args) {
  solidedge::Args commandArgs(std::move(args));
  return invoke(protocol::Operation::Command, protocol::applicationHandle, name, commandArgs);
}

void Connection::setDeadline(Deadline deadline) {
  std::lock_guard lock(m_callMutex);
  m_deadline = deadline;
}

// Waits for a call in progress, whose answer would otherwise look like unasked data. The poll does
// not block, and an error from it counts as lost too.
bool Connection::connected() {
  std::lock_guard lock(m_callMutex);
  if (m_lost) return false;
  // The server never speaks unasked, so a readable socket means it has closed (or talks nonsense).
  pollfd state{m_socket.get(), POLLIN, 0};
  if (::poll(&state, 1, 0) != 0) {
    m_lost = true;
    m_socket.close();
  }
  return !m_lost;
}

void Connection::dropped(Handle handle, const RemoteObject* proxy) {
  std::lock_guard lock(m_proxyMutex);
  auto entry = m_proxies.find(handle);
  // A new proxy may have taken over the entry while this one was going; then the entry and its
  // count belong to the new one. The pointer is only compared, not followed.
  if (entry == m_proxies.end() || entry->second.identity != proxy) return;
  // The whole count goes back at once: a handle received three times is released with 3. The
  // application's handle is not counted, so its entry is just erased.
  if (handle != protocol::applicationHandle && entry->second.references > 0)
    m_pendingReleases.push_back(protocol::Release{handle, entry->second.references});
  m_proxies.erase(entry);
}

std::size_t Connection::proxyCount() const {
  std::lock_guard lock(m_proxyMutex);
  return m_proxies.size();
}

std::string_view Connection::exchange(std::string requestLine) {
  ++m_roundTrips;
  // The releases go in front, in the same write.
  if (std::string releases = takeReleases(); !releases.empty()) requestLine.insert(0, releases);
  if (!protocol::sendAll(m_socket.get(), requestLine)) lose("EdgeSim has closed the connection");
  while (true) {
    if (std::optional<protocol::LineBuffer::Line> line = m_input.next()) {
      if (line->oversized) lose("the answer is too long");
      return line->text;
    }
    if (!waitForAnswer()) lose("no answer in time", codes::callTimedOut);
    char buffer[64 * 1024];
    const ssize_t received = ::recv(m_socket.get(), buffer, sizeof buffer, 0);
    if (received > 0) {
      m_input.append(std::string_view(buffer, static_cast<std::size_t>(received)));
    } else if (received == 0) {
      lose("EdgeSim has closed the connection");
    } else if (errno != EINTR) {
      lose("the connection failed");
    }
  }
}

bool Connection::waitForAnswer() {
  // Without a deadline the recv that follows does the blocking.
  if (!m_deadline) return true;
  while (true) {
    // Rounded up, so that 0.4 ms left polls for 1 ms instead of counting as expired. Waits are cut
    // to 60 seconds, which keeps the value within poll's int; the loop then looks at the clock
    // again.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(*m_deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd readable{m_socket.get(), POLLIN, 0};
    const int ready = ::poll(&readable, 1, static_cast<int>(std::min<long long>(left, 60'000)));
    if (ready > 0 || (ready < 0 && errno != EINTR)) return true;  // the read that follows says what it is
  }
}

std::string Connection::takeReleases() {
  std::vector<protocol::Release> releases;
  {
    std::lock_guard lock(m_proxyMutex);
    if (m_pendingReleases.empty()) return {};
    releases.swap(m_pendingReleases);
  }
  protocol::Request release;
  release.releases = std::move(releases);
  release.operation = protocol::Operation::Release;
  release.id = m_nextId++;
  Handles handles(*this);
  return protocol::encodeRequest(release, handles);
}

solidedge::ObjectRef Connection::proxyFor(Handle handle, const std::string& kind) {
  std::lock_guard lock(m_proxyMutex);
  Proxy& entry = m_proxies[handle];
  std::shared_ptr<RemoteObject> proxy = entry.object.lock();
  if (!proxy) {
    // A proxy that is going but has not reported yet leaves its count here for the new one to release.
    proxy = std::make_shared<RemoteObject>(
        shared_from_this(), handle,
        handle == protocol::applicationHandle ? std::string(protocol::applicationKind) : kind);
    entry.object = proxy;
    entry.identity = proxy.get();
  }
  if (handle != protocol::applicationHandle) ++entry.references;
  return proxy;
}

// Call with m_callMutex held. m_lost stays set, so later calls fail in roundTrip before they touch
// the closed socket.
void Connection::lose(const std::string& why, std::int32_t code) {
  m_lost = true;
  m_socket.close();
  throw Failure(code, "EdgeSim is not available: " + why);
}

}  // namespace edgesim::client
