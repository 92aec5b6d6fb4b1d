#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/ScopedHandle.h"

namespace com_tests {

// bin\EdgeSim.exe of this build, beside the tests' folder.
std::filesystem::path edgeSimExecutable();

// An EdgeSim.exe that a test runs to its end: its exit code and what it wrote (output and errors).
struct ProgramResult {
  DWORD exitCode = 1;
  std::string output;
};
ProgramResult runEdgeSim(const std::vector<std::string>& arguments);

// `EdgeSim.exe serve` with these options, started by the test and ended with it (quit, else killed). The
// constructor waits until the application is in the running object table.
class EdgeSimProcess {
 public:
  explicit EdgeSimProcess(const std::vector<std::string>& options = {});
  ~EdgeSimProcess();
  EdgeSimProcess(const EdgeSimProcess&) = delete;
  EdgeSimProcess& operator=(const EdgeSimProcess&) = delete;

  bool running() const;
  DWORD id() const { return m_id; }
  void kill();
  std::optional<DWORD> waitForExit(std::chrono::milliseconds timeout) const;

 private:
  platform::win32::FileHandle m_process;
  DWORD m_id = 0;
};

// Whether an EdgeSim application is in the running object table.
bool applicationRuns();

// Waits up to `timeout` until `condition` holds, polling; gives whether it held.
template <class Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Sleep(50);
  }
  return true;
}

// A fresh folder below the temporary folder, removed with its content at the end. It is named STEM-N with the
// first N for which no folder exists yet: a test killed before its end leaves its folder, and under a fresh
// wineserver the next test process may get the same process id and so the same stem.
class ScratchFolder {
 public:
  ScratchFolder();  // the stem is sorvane-com-PROCESSID
  explicit ScratchFolder(const std::wstring& stem);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // A copy of a draft of the demo (relative to demo/) in this folder; gives its full path in UTF-8.
  std::string copyOfDemo(const std::string& relative, const std::string& name);
  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

}  // namespace com_tests
