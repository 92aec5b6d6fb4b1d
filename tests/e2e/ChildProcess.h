#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/common/WaitUntil.h"

namespace e2e {

using sorvane_tests::waitUntil;

// A program started by a test from an argument vector (no shell), with the test's environment. Ends the
// program (SIGTERM, then SIGKILL) when it goes.
class ChildProcess {
 public:
  // `output`: file that takes its standard output and error; empty keeps the test's.
  explicit ChildProcess(const std::vector<std::string>& argv, const std::string& output = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t id() const { return m_id; }
  bool running();
  // Waits up to `timeout` for the exit; gives the exit code (128 + signal when killed).
  std::optional<int> waitForExit(std::chrono::milliseconds timeout);
  void kill(int signal);
  void terminate();  // SIGTERM, SIGKILL after a grace period, reaped

 private:
  pid_t m_id = -1;
  std::optional<int> m_exitCode;
};

struct ProgramResult {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

// Runs a program to its end (bounded by a generous timeout) and gives its exit code and output.
ProgramResult runProgram(const std::vector<std::string>& argv);

}  // namespace e2e
