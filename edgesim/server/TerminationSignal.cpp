/*
 * Holds SIGTERM and SIGINT back from the constructing thread and records their arrival in one
 * process-wide flag, which the handler sets and raised() reads.
 */
#include "edgesim/server/TerminationSignal.h"

#include <pthread.h>

#include <csignal>

namespace edgesim::server {
namespace {

volatile std::sig_atomic_t terminationRaised = 0;

extern "C" void onTermination(int) {
  terminationRaised = 1;
}

}  // namespace

TerminationSignal::TerminationSignal() {
  terminationRaised = 0;
  sigset_t termination;
  sigemptyset(&termination);
  sigaddset(&termination, SIGTERM);
  sigaddset(&termination, SIGINT);
  pthread_sigmask(SIG_BLOCK, &termination, &m_previousMask);
  // Starts from the previous mask, so other signals that were blocked stay blocked during the
  // wait.
  m_waitMask = m_previousMask;
  sigdelset(&m_waitMask, SIGTERM);
  sigdelset(&m_waitMask, SIGINT);

  struct sigaction action {};
  action.sa_handler = onTermination;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, &m_previousTerm);
  sigaction(SIGINT, &action, &m_previousInt);
}

TerminationSignal::~TerminationSignal() {
  sigaction(SIGTERM, &m_previousTerm, nullptr);
  sigaction(SIGINT, &m_previousInt, nullptr);
  // Unblocking comes last, so a signal still pending goes to the restored handler.
  pthread_sigmask(SIG_SETMASK, &m_previousMask, nullptr);
}

bool TerminationSignal::raised() const {
  return terminationRaised != 0;
}

}  // namespace edgesim::server
