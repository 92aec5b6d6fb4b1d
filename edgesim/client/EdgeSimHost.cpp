#include "edgesim/client/EdgeSimHost.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "edgesim/client/Connection.h"
#include "edgesim/protocol/RuntimeFolder.h"
#include "platform/Factory.h"
#include "platform/ServiceError.h"
#include "platform/Unicode.h"
#include "solidedge/automation/ApplicationStart.h"
#include "solidedge/automation/Failure.h"

namespace edgesim {
namespace {

using solidedge::Failure;
namespace codes = solidedge::codes;

constexpr std::string_view progIdOfApplication = "SolidEdge.Application";
constexpr auto answerPollInterval = std::chrono::milliseconds(20);
constexpr auto busyPause = std::chrono::milliseconds(100);

void requireApplication(std::string_view progId) {
  if (!platform::equalsIgnoringCase(progId, progIdOfApplication))
    throw Failure(codes::classNotRegistered, "Class not registered: " + std::string(progId));
}

// The test for a regular file is needed because folders usually carry execute permission too.
bool isExecutableFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Only absolute PATH entries count: an empty or relative entry would run whatever lies in the current
// folder.
std::string searchPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    // With PATH "/usr/bin::bin:/opt/tools" only /usr/bin and /opt/tools are searched. Without a
    // further colon the rest becomes empty, which ends the loop.
    const std::size_t colon = rest.find(':');
    std::string folder(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (folder.empty() || folder.front() != '/') continue;
    std::string candidate = folder + "/" + name;
    if (isExecutableFile(candidate)) return candidate;
  }
  return {};
}

// Takes a status as waitpid gives it, not a plain exit code; a server killed by SIGKILL gives
// "signal 9".
std::string describeExit(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.pop_back();
  return text;
}

}  // namespace

EdgeSimHost::EdgeSimHost(EdgeSimHostOptions options) : m_options(std::move(options)) {}

EdgeSimHost::~EdgeSimHost() {
  reapEnded();
}

solidedge::ObjectRef EdgeSimHost::attach(std::string_view progId) {
  requireApplication(progId);
  reapEnded();
  if (!m_connection || !m_connection->connected())
    useConnection(client::Connection::open(socketPath(), m_deadline));
  return m_connection->application();
}

solidedge::ObjectRef EdgeSimHost::start(std::string_view progId) {
  requireApplication(progId);
  return solidedge::startOnceMore([this] { return startOnce(); });
}

solidedge::ObjectRef EdgeSimHost::startOnce() {
  reapEnded();
  client::ServerProcess process =
      client::ServerProcess::spawn(executable(), socketPath(), m_options.serveOptions);
  std::shared_ptr<client::Connection> connection;
  try {
    connection = waitUntilAnswering(process);
  } catch (...) {
    process.terminate();
    throw;
  }
  process.detach();
  m_started.push_back(std::move(process));
  connection->setDeadline(m_deadline);
  useConnection(std::move(connection));
  return m_connection->application();
}

void EdgeSimHost::useConnection(std::shared_ptr<client::Connection> connection) {
  connection->setBusyRetry(solidedge::BusyRetry(m_options.busyLimit, busyPause));
  connection->shareMemberNames(m_memberNames);
  m_connection = std::move(connection);
}

void EdgeSimHost::setMemberNotes(std::function<void(const std::string&)> notes) {
  m_memberNames->setNotes(std::move(notes));
}

void EdgeSimHost::setCallDeadline(std::optional<std::chrono::steady_clock::time_point> deadline) {
  m_deadline = deadline;
  if (m_connection) m_connection->setDeadline(deadline);
}

pid_t EdgeSimHost::serverProcessId() const {
  return m_connection ? m_connection->serverProcessId() : 0;
}

std::size_t EdgeSimHost::roundTrips() const {
  return m_connection ? m_connection->roundTrips() : 0;
}

std::vector<pid_t> EdgeSimHost::startedProcesses() {
  reapEnded();
  std::vector<pid_t> ids;
  for (const client::ServerProcess& process : m_started)
    ids.push_back(process.id());
  return ids;
}

std::string EdgeSimHost::socketPath() const {
  if (!m_options.socketPath.empty()) return m_options.socketPath;
  try {
    // The qualification is needed: the plain name would call this member again.
    return edgesim::socketPath();
  } catch (const platform::ServiceError& error) {
    throw Failure(codes::accessDenied, error.description());
  }
}

// A configured path is returned untested; if it is wrong, the spawn reports it. Otherwise the
// folder of the calling executable goes before PATH.
std::string EdgeSimHost::executable() const {
  if (!m_options.executable.empty()) return m_options.executable;
  const std::string besideUs = platform::executableFolder() + "/EdgeSim";
  if (isExecutableFile(besideUs)) return besideUs;
  std::string onPath = searchPath("EdgeSim");
  if (!onPath.empty()) return onPath;
  throw Failure(codes::fileNotFound,
                "EdgeSim was found neither in \"" + platform::executableFolder() + "\" nor on PATH");
}

// Our own server must answer: another one that happens to answer on the socket is not the one started.
std::shared_ptr<client::Connection> EdgeSimHost::waitUntilAnswering(client::ServerProcess& process) {
  const std::string path = socketPath();
  const auto deadline = std::chrono::steady_clock::now() + m_options.startTimeout;
  while (true) {
    if (std::optional<int> status = process.exitStatus()) {
      std::string reason = trimmed(process.errorOutput());
      throw Failure(codes::fail, "EdgeSim ended before it answered (" + describeExit(*status) + ")" +
                                     (reason.empty() ? std::string() : ": " + reason));
    }
    try {
      std::shared_ptr<client::Connection> connection = client::Connection::open(path, deadline);
      if (connection->serverProcessId() == process.id()) return connection;
    } catch (const Failure& failure) {
      // A server that does not answer its ping by the deadline is reported as not answering in time.
      if (failure.code() != codes::operationUnavailable && failure.code() != codes::callTimedOut) throw;
    }
    if (std::chrono::steady_clock::now() >= deadline)
      throw Failure(codes::serverExecutionFailed, "EdgeSim did not answer within " +
                                                      std::to_string(m_options.startTimeout.count()) + " ms");
    process.errorOutput();  // keeps the pipe from filling while we wait
    std::this_thread::sleep_for(answerPollInterval);
  }
}

void EdgeSimHost::reapEnded() {
  // exitStatus also collects the ended child from the system, so this both removes the entry and
  // clears the zombie.
  std::erase_if(m_started, [](client::ServerProcess& process) { return process.exitStatus().has_value(); });
}

}  // namespace edgesim
