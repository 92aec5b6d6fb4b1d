/*
 * Hands out the application object of an instance living in the same process. Both entry points
 * check the prog id first; attach then uses the remembered instance, while start replaces it, so a
 * later attach finds the newest one.
 */
#include "edgesim/InProcessHost.h"

namespace edgesim {

using solidedge::Failure;
namespace codes = solidedge::codes;

namespace {

constexpr std::string_view progIdOfApplication = "SolidEdge.Application";

void requireKnown(std::string_view progId) {
  if (progId != progIdOfApplication)
    throw Failure(codes::classNotRegistered, "Class not registered: " + std::string(progId));
}

}  // namespace

InProcessHost::InProcessHost(std::shared_ptr<Instance> running, Starter starter)
    : m_running(std::move(running)), m_starter(std::move(starter)) {}

solidedge::ObjectRef InProcessHost::attach(std::string_view progId) {
  requireKnown(progId);
  // An instance that has quit may still be held here, but counts as not running.
  if (!m_running || m_running->hasQuit()) throw Failure(codes::operationUnavailable, "Operation unavailable");
  return m_running->application();
}

solidedge::ObjectRef InProcessHost::start(std::string_view progId) {
  requireKnown(progId);
  if (!m_starter)
    throw Failure(codes::classNotRegistered, "Class not registered: the application cannot be started");
  // The result is checked before it is stored, so a failed start leaves the previous instance and
  // the count as they were.
  std::shared_ptr<Instance> started = m_starter();
  if (!started) throw Failure(codes::fail, "The application could not be started");
  m_running = std::move(started);
  ++m_startCount;
  return m_running->application();
}

std::shared_ptr<Instance> InProcessHost::running() const {
  return m_running;
}
int InProcessHost::startCount() const {
  return m_startCount;
}

}  // namespace edgesim
