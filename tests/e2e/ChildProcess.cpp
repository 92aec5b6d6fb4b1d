/*
 * Starts programs with posix_spawn, waits for their end by polling and gathers their output in a
 * file. The constructor spawns at once, and waitForExit later stores the exit code in m_exitCode.
 * The other methods consult that field directly or through waitForExit, so once the end is known
 * the process id is neither waited for nor signalled again. runProgram combines these steps for a
 * program that runs to its end.
 */
#include "tests/e2e/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace e2e {

namespace {

// An exit with 3 gives 3; an end by SIGKILL (signal 9) gives 128 + 9 = 137.
int exitCodeOf(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

pid_t spawn(const std::vector<std::string>& argv, const std::string& output) {
  std::vector<char*> args;
  for (const std::string& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (!output.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0600);
    // Must follow the open: standard error then shares the file just opened for standard output,
    // so both land in it in the order written.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  }
  pid_t id = -1;
  // posix_spawn does not search PATH, so the first argument has to be a usable path. It returns
  // its error number instead of setting errno.
  const int failed = posix_spawn(&id, args.front(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + argv.front());
  return id;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& output)
    : m_id(spawn(argv, output)) {}

ChildProcess::~ChildProcess() {
  terminate();
}

bool ChildProcess::running() {
  return !waitForExit(std::chrono::milliseconds(0)).has_value();
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
  if (m_exitCode) return m_exitCode;
  waitUntil(
      [&] {
        int status = 0;
        const pid_t reaped = waitpid(m_id, &status, WNOHANG);
        if (reaped == m_id) m_exitCode = exitCodeOf(status);
        // Someone else reaped it (a census reaps ended children): it has ended, its code is lost.
        if (reaped < 0 && errno == ECHILD) m_exitCode = -1;
        return m_exitCode.has_value();
      },
      timeout);
  return m_exitCode;
}

void ChildProcess::kill(int signal) {
  if (!m_exitCode) ::kill(m_id, signal);
}

void ChildProcess::terminate() {
  if (m_exitCode) return;
  kill(SIGTERM);
  if (waitForExit(std::chrono::seconds(10))) return;
  kill(SIGKILL);
  waitForExit(std::chrono::seconds(30));
}

ProgramResult runProgram(const std::vector<std::string>& argv) {
  const std::string output =
      (std::filesystem::temp_directory_path() / ("sorvane-e2e-output-" + std::to_string(getpid()))).string();
  // The child opens this file for appending, so text left under the same process id would end up
  // in front of the new output.
  std::filesystem::remove(output);
  ProgramResult result;
  {
    // The block ends the child before its file is read: after a timeout the exit code is -1 and
    // the destructor terminates the program.
    ChildProcess program(argv, output);
    result.exitCode = program.waitForExit(std::chrono::seconds(120)).value_or(-1);
  }
  std::ifstream in(output);
  std::ostringstream text;
  text << in.rdbuf();
  result.output = text.str();
  std::filesystem::remove(output);
  return result;
}

}  // namespace e2e
