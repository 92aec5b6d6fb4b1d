#pragma once

#include <signal.h>

namespace edgesim::server {

// Turns SIGTERM and SIGINT into a flag while it exists: both are blocked except inside the server's wait
// (with waitMask() in place), so a signal can only arrive there and never between a check and the wait.
// The previous handlers and mask come back when it goes.
class TerminationSignal {
 public:
  TerminationSignal();
  ~TerminationSignal();
  TerminationSignal(const TerminationSignal&) = delete;
  TerminationSignal& operator=(const TerminationSignal&) = delete;

  const sigset_t* waitMask() const { return &m_waitMask; }
  bool raised() const;

 private:
  sigset_t m_previousMask{};
  sigset_t m_waitMask{};
  struct sigaction m_previousTerm {};
  struct sigaction m_previousInt {};
};

}  // namespace edgesim::server
