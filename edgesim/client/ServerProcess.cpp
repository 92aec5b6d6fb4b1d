/*
 * Starts an EdgeSim server as a child process, follows whether it has ended, collects its error
 * output and can end it. spawn builds arguments, environment and redirections, and keeps the
 * reading end of a pipe connected to the child's standard error. The other methods rely on
 * exitStatus, which remembers the result, because a child can be waited for only once.
 */
#include "edgesim/client/ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "solidedge/automation/Failure.h"

extern char** environ;

namespace edgesim::client {
namespace {

using platform::posix::FileDescriptor;
using solidedge::Failure;
namespace codes = solidedge::codes;

constexpr std::size_t maxErrorText = 16 * 1024;
constexpr auto terminateGrace = std::chrono::seconds(3);

// This process's environment with EDGESIM_SOCKET naming the socket the caller will look for.
std::vector<std::string> childEnvironment(const std::string& socketPath) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    // The 15 characters include the equals sign, so only this exact variable is replaced and one
    // with a longer name is kept.
    if (std::strncmp(*entry, "EDGESIM_SOCKET=", 15) != 0) environment.emplace_back(*entry);
  }
  environment.push_back("EDGESIM_SOCKET=" + socketPath);
  return environment;
}

// The pointers refer into the given strings, which must live unchanged until the spawn is done.
// The null at the end is how posix_spawn finds the end of the list.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (std::string& text : texts)
    result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

Failure spawnFailure(int error, const std::string& executable) {
  const std::int32_t code = error == ENOENT   ? codes::fileNotFound
                            : error == EACCES ? codes::accessDenied
                                              : codes::fail;
  return Failure(code, "EdgeSim cannot be started from \"" + executable + "\": " + std::strerror(error));
}

// Spawn attributes and file actions, destroyed with the object.
class SpawnSetup {
 public:
  explicit SpawnSetup(int errorPipe) {
    posix_spawnattr_init(&m_attributes);
    posix_spawn_file_actions_init(&m_actions);
    // Own session, so the server outlives our terminal; default signals and an empty mask, so whatever
    // this process blocks or ignores does not reach the server.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGTERM, SIGINT, SIGHUP, SIGCHLD})
      sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&m_attributes, &none);
    posix_spawnattr_setsigdefault(&m_attributes, &defaults);
    posix_spawnattr_setflags(&m_attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_addopen(&m_actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&m_actions, 1, "/dev/null", O_WRONLY, 0);
    // The duplicate on descriptor 2 has no close-on-exec flag, so it stays open in the server
    // while the pipe's original ends close.
    posix_spawn_file_actions_adddup2(&m_actions, errorPipe, 2);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&m_actions);
    posix_spawnattr_destroy(&m_attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  const posix_spawn_file_actions_t* actions() const { return &m_actions; }
  const posix_spawnattr_t* attributes() const { return &m_attributes; }

 private:
  posix_spawnattr_t m_attributes;
  posix_spawn_file_actions_t m_actions;
};

}  // namespace

ServerProcess ServerProcess::spawn(const std::string& executable, const std::string& socketPath,
                                   const std::vector<std::string>& options) {
  int errorPipe[2];
  if (::pipe2(errorPipe, O_CLOEXEC) != 0) throw spawnFailure(errno, executable);
  // From here both ends are owned, so a throw closes them. The writing end also closes on return;
  // if this process kept it, reading would not reach end of file after the server ends.
  FileDescriptor errorRead(errorPipe[0]);
  FileDescriptor errorWrite(errorPipe[1]);
  ::fcntl(errorRead.get(), F_SETFL, O_NONBLOCK);

  std::vector<std::string> arguments{executable, "serve"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  std::vector<std::string> environment = childEnvironment(socketPath);
  std::vector<char*> argv = pointers(arguments);
  std::vector<char*> envp = pointers(environment);

  SpawnSetup setup(errorWrite.get());
  pid_t id = 0;
  const int error =
      ::posix_spawn(&id, executable.c_str(), setup.actions(), setup.attributes(), argv.data(), envp.data());
  // posix_spawn returns its error as the result, so errno is not used here.
  if (error != 0) throw spawnFailure(error, executable);
  return ServerProcess(id, std::move(errorRead));
}

std::optional<int> ServerProcess::exitStatus() {
  // Once a status is known the id is not waited for again, as the system may have given it to
  // another process.
  if (m_status || m_id <= 0) return m_status;
  int status = 0;
  const pid_t result = ::waitpid(m_id, &status, WNOHANG);
  // ECHILD: someone else reaped it (a process census reaps ended children); it has ended all the same.
  if (result == m_id) m_status = status;
  // The real status is lost in this case, so 0 is stored and the end reads as "exit status 0".
  if (result < 0 && errno == ECHILD) m_status = 0;
  return m_status;
}

std::string ServerProcess::errorOutput() {
  char buffer[4096];
  // The limit is tested before each read of up to 4096 bytes, so the text can pass it a little:
  // from 16383 to at most 20479 bytes.
  while (m_errors.valid() && m_errorText.size() < maxErrorText) {
    const ssize_t count = ::read(m_errors.get(), buffer, sizeof buffer);
    // The pipe does not block, so this covers nothing to read at the moment as well as end of file
    // and errors. The text gathered so far is kept for the next call.
    if (count <= 0) break;
    m_errorText.append(buffer, static_cast<std::size_t>(count));
  }
  return m_errorText;
}

// Asks with SIGTERM first and checks every 10 ms for up to three seconds, then uses SIGKILL, which
// cannot be caught. The check before each signal keeps it from going to an id that has already
// been collected.
void ServerProcess::terminate() {
  if (exitStatus()) return;
  ::kill(m_id, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + terminateGrace;
  while (!exitStatus() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (exitStatus()) return;
  ::kill(m_id, SIGKILL);
  int status = 0;
  // This wait blocks, so the killed server does not stay behind as a zombie.
  if (::waitpid(m_id, &status, 0) == m_id) m_status = status;
}

}  // namespace edgesim::client
