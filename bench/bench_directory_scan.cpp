// The batch run's collection step over a tree of 1 000 folders with 100 000 files, against `find`.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BatchScan.h"
#include "platform/Factory.h"
#include "support/clsDirectory.h"

// Times collectDrafts over a generated tree and sets it against an external `find` over the same
// tree. Each round walks first and then spawns `find` while the benchmark's timer is paused; both
// times are summed separately with steady_clock, and the ratio of the sums becomes a counter. The
// tree is built once before the rounds and removed when the benchmark function returns.
extern char** environ;

namespace {

// The generated tree, removed afterwards.
class Tree {
 public:
  Tree() {
    // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
    // string and is the real path only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "sorvane-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    m_root = pattern;
    sorvane_bench::makeScanTree(m_root);
  }
  ~Tree() { std::filesystem::remove_all(m_root); }
  const std::string& root() const { return m_root; }

 private:
  std::string m_root;
};

double runFind(const std::string& root) {
  const auto start = std::chrono::steady_clock::now();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> words = {"find", root, "-iname", "*.dft"};
  std::vector<char*> argv;
  // The pointers lead into the buffers of `words`, which must stay alive and unchanged until the
  // spawn; the list has to end in a null pointer.
  for (std::string& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, "find", &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(child, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// This is the peak of the process, which never falls: the growth reported below stays 0 as long as
// the walks remain under the peak already reached while making the tree.
long maxResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The collection against `find` in turns, each round both over the same tree in the file cache; the
// fastest round of each counts, so that a round slowed by another program on the machine does not.
void BM_BatchCollection(benchmark::State& state) {
  const Tree tree;
  const platform::Services services = platform::createServices("SorvaneBench");
  clsDirectory directory(services);
  sorvane_bench::collectDrafts(directory, tree.root());  // the tree into the file cache
  const long memoryBefore = maxResidentKilobytes();
  double walkSeconds = 1e9;
  double findSeconds = 1e9;
  std::size_t drafts = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    drafts = sorvane_bench::collectDrafts(directory, tree.root());
    walkSeconds = std::min(walkSeconds,
                           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    benchmark::DoNotOptimize(drafts);
    state.PauseTiming();
    findSeconds = std::min(findSeconds, runFind(tree.root()));
    state.ResumeTiming();
  }
  state.counters["drafts"] = static_cast<double>(drafts);
  state.counters["ratio_to_find"] = walkSeconds / findSeconds;  // target <= 0.8
  state.counters["memory_growth_kB"] = static_cast<double>(maxResidentKilobytes() - memoryBefore);
}

}  // namespace

BENCHMARK(BM_BatchCollection)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
