// The batch run's collection step on Windows (under Wine) against `cmd /c dir /s /b *.dft` on the same
// tree of 1 000 folders with 100 000 files. Google Benchmark is not cross-built, so this program times the
// rounds itself and prints the ratio of the fastest round of each (target <= 1.0).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/BatchScan.h"
#include "platform/Factory.h"
#include "platform/win32/ScopedHandle.h"
#include "platform/win32/WideText.h"

namespace {

constexpr int rounds = 5;

double seconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

// The time `cmd /c dir /s /b *.dft` takes over the tree, its output thrown away.
double runDir(const std::string& root) {
  std::wstring command = L"cmd.exe /c dir /s /b \"" + platform::win32::toWide(root) + L"\\*.dft\" > NUL";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const auto start = std::chrono::steady_clock::now();
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
    std::fprintf(stderr, "cannot start cmd: %lu\n", ::GetLastError());
    std::exit(1);
  }
  const platform::win32::FileHandle thread(process.hThread);
  const platform::win32::FileHandle owned(process.hProcess);
  ::WaitForSingleObject(owned.get(), INFINITE);
  return seconds(std::chrono::steady_clock::now() - start);
}

}  // namespace

int main() {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("sorvane-bench-" + std::to_string(::GetCurrentProcessId()));
  std::filesystem::create_directories(root);
  std::printf("making the tree in %s ...\n", root.string().c_str());
  sorvane_bench::makeScanTree(root);

  const platform::Services services = platform::createServices("SorvaneBench");
  clsDirectory directory(services);
  // One round each first, so that both walk a tree in the file cache.
  std::size_t drafts = sorvane_bench::collectDrafts(directory, root.string());
  runDir(root.string());

  double walk = 1e9;
  double dir = 1e9;
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    drafts = sorvane_bench::collectDrafts(directory, root.string());
    walk = std::min(walk, seconds(std::chrono::steady_clock::now() - start));
    dir = std::min(dir, runDir(root.string()));
  }
  std::printf(
      "drafts %zu\nwalk %.0f ms, dir %.0f ms in the fastest round\nratio to dir %.2f (target <= 1.0)\n",
      drafts, walk * 1000, dir * 1000, walk / dir);
  std::filesystem::remove_all(root);
  return 0;
}
