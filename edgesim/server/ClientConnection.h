#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "edgesim/protocol/LineBuffer.h"
#include "edgesim/server/HandleTable.h"
#include "platform/posix/FileDescriptor.h"

namespace edgesim::server {

// One accepted client, served on a thread of its own: the thread waits in recv on the client's socket,
// has each request line answered, and sends the answer before it reads further, so a client that does
// not read its answers holds up only itself and nothing piles up for it.
class ClientConnection {
 public:
  // What answers the lines of every connection; called on the connections' threads.
  class Service {
   public:
    struct Served {
      std::optional<std::string> answer;  // none: nothing to send
      bool readOn = true;                 // false: the connection ends once the answer is sent
    };

    virtual Served serve(const protocol::LineBuffer::Line& line, HandleTable& handles) = 0;
    // The connection's last use of its handles: the client has gone or the server ends.
    virtual void release(HandleTable& handles) = 0;
    // After finished() has become true.
    virtual void connectionFinished() = 0;

   protected:
    ~Service() = default;
  };

  // Starts the connection's thread with every asynchronous signal blocked, so signals reach only the
  // thread that waits for them. `service` outlives this object. Throws std::system_error when no thread
  // can be started.
  ClientConnection(platform::posix::FileDescriptor socket, solidedge::ObjectRef application,
                   Service& service);
  // Joins the thread, after cutting the connection off when it is still served.
  ~ClientConnection();
  ClientConnection(const ClientConnection&) = delete;
  ClientConnection& operator=(const ClientConnection&) = delete;

  // Ends the wait for further requests; a request being served is still answered.
  void stopReading();
  // Ends a send too, for a client that does not read its answers.
  void stopSending();
  // True once the thread has released the handles and is about to end.
  bool finished() const { return m_finished; }
  // Whether the client has closed its end: the thread then finishes at its next send or recv.
  bool clientGone() const;

 private:
  void run();
  bool serveLines();  // false when the connection is to end

  platform::posix::FileDescriptor m_socket;
  protocol::LineBuffer m_input;
  HandleTable m_handles;
  Service& m_service;
  std::atomic<bool> m_finished = false;
  std::thread m_thread;  // last: it uses everything above
};

}  // namespace edgesim::server
