#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "edgesim/protocol/Answer.h"
#include "edgesim/protocol/HandleMap.h"
#include "edgesim/protocol/LineBuffer.h"
#include "edgesim/protocol/Request.h"
#include "platform/posix/FileDescriptor.h"
#include "solidedge/automation/BusyRetry.h"
#include "solidedge/automation/CallBatch.h"
#include "solidedge/automation/Failure.h"
#include "solidedge/automation/MemberNames.h"
#include "solidedge/automation/Variant.h"

namespace edgesim::client {

class RemoteObject;

// One connection to a running EdgeSim, shared by every proxy object that came through it. Calls wait for
// their answer; once the connection is lost every call fails with serverUnavailable. A proxy's handle is
// released when the proxy goes; the releases pending travel as one line in front of the next request, so they
// cost no round trip.
//
// Reads gathered in a CallBatch travel in one request: every read not made yet whose chain starts at an
// object of this connection (see fetch).
//
// A call that the busy application rejects (callRejected, while a dialog is open) is sent again as the
// BusyRetry says, then fails with that code.
//
// A deadline bounds the wait for answers: a call still unanswered when it passes fails with callTimedOut and
// loses the connection (a late answer would belong to no call), so a hung server cannot block its client.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  using Deadline = std::optional<std::chrono::steady_clock::time_point>;

  // Connects to the socket and checks that the server belongs to this user and answers (by `deadline`,
  // when given). Throws Failure: operationUnavailable when nothing answers there, callTimedOut when the
  // server does not answer in time, the server's refusal otherwise.
  static std::shared_ptr<Connection> open(const std::string& socketPath, Deadline deadline = std::nullopt);

  explicit Connection(platform::posix::FileDescriptor socket);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // The application (handle 0).
  solidedge::ObjectRef application();

  // One operation on the object of `handle`; by-reference results are written back into `args`.
  solidedge::Variant invoke(protocol::Operation operation, protocol::Handle handle,
                            const solidedge::Member& member, solidedge::Args& args,
                            const solidedge::Variant& value = {});
  // Sends, in one request, every read of `batch` not made yet whose target is an object of this connection
  // or an earlier read of the batch that is sent too or gave such an object; gives each its answer. The
  // others are left for their own hosts. When the exchange itself fails, every read sent fails with that
  // failure, so that none (a call least of all) is sent a second time.
  void fetch(solidedge::CallBatch& batch);
  // A client command (open, save, close, list, answer, quit, ping) with text arguments.
  solidedge::Variant command(const std::string& name, std::vector<solidedge::Variant> args = {});

  // Calls from now on wait for their answers until `deadline`; none: for as long as it takes.
  void setDeadline(Deadline deadline);
  void setBusyRetry(solidedge::BusyRetry retry) { m_busyRetry = retry; }

  // False once the connection is lost or the server has closed it.
  bool connected();
  // The process id of the server, as it reported when the connection opened.
  std::int32_t serverProcessId() const { return m_serverProcessId; }
  // Proxies alive on this side.
  std::size_t proxyCount() const;
  // Requests sent that waited for an answer, since the connection opened.
  std::size_t roundTrips() const { return m_roundTrips; }

  // What the server's objects were found to call their members, kept per kind; a connection's own unless
  // its host shares one among its connections.
  solidedge::MemberNames& memberNames() { return *m_memberNames; }
  void shareMemberNames(std::shared_ptr<solidedge::MemberNames> names) { m_memberNames = std::move(names); }

  // Called by a proxy as it goes.
  void dropped(protocol::Handle handle, const RemoteObject* proxy);

 private:
  class Handles;
  struct Proxy {
    std::weak_ptr<RemoteObject> object;
    const RemoteObject* identity = nullptr;
    std::int64_t references = 0;  // how often the server handed this handle out
  };

  // Sends the request (numbered here) and gives its answer; a failure answer is given, not thrown.
  protocol::Answer roundTrip(protocol::Request& request, Handles& handles);
  // Sends one request line (after the pending releases) and gives the answer line, valid until the next
  // exchange.
  std::string_view exchange(std::string requestLine);
  std::string takeReleases();
  // Waits until the socket is readable; false when the deadline passes first.
  bool waitForAnswer();
  solidedge::ObjectRef proxyFor(protocol::Handle handle, const std::string& kind = {});
  [[noreturn]] void lose(const std::string& why, std::int32_t code = solidedge::codes::serverUnavailable);

  std::mutex m_callMutex;  // one request at a time on the socket
  platform::posix::FileDescriptor m_socket;
  protocol::LineBuffer m_input;
  protocol::RequestId m_nextId = 1;
  bool m_lost = false;
  std::int32_t m_serverProcessId = 0;
  Deadline m_deadline;
  solidedge::BusyRetry m_busyRetry{std::chrono::seconds(60), std::chrono::milliseconds(100)};
  std::atomic<std::size_t> m_roundTrips = 0;

  mutable std::mutex m_proxyMutex;  // the proxy table and pending releases; taken after m_callMutex
  std::unordered_map<protocol::Handle, Proxy> m_proxies;
  std::vector<protocol::Release> m_pendingReleases;
  std::shared_ptr<solidedge::MemberNames> m_memberNames = std::make_shared<solidedge::MemberNames>();
};

}  // namespace edgesim::client
