// The batch run's collection step over a tree of 1 000 folders with 100 000 files, against `find`.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Factory.h"
#include "support/clsDirectory.h"

extern char** environ;

namespace {

constexpr int folderCount = 1000;
constexpr int filesPerFolder = 100;

// The generated tree: 10 top folders with 99 subfolders each (1 000 folders), a quarter of the files drafts.
class Tree {
 public:
  Tree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sorvane-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    m_root = pattern;
    int made = 0;
    for (int top = 0; made < folderCount; ++top) {
      const std::string topFolder = m_root + "/top" + std::to_string(top);
      for (int sub = 0; sub < 100 && made < folderCount; ++sub, ++made) {
        const std::string folder = sub == 0 ? topFolder : topFolder + "/sub" + std::to_string(sub);
        std::filesystem::create_directories(folder);
        for (int f = 0; f < filesPerFolder; ++f) {
          const std::string name = folder + "/file" + std::to_string(f) + (f % 4 == 0 ? ".dft" : ".txt");
          const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY, 0600);
          if (fd >= 0) ::close(fd);
        }
      }
    }
  }
  ~Tree() { std::filesystem::remove_all(m_root); }
  const std::string& root() const { return m_root; }

 private:
  std::string m_root;
};

std::size_t collect(clsDirectory& directory, const std::string& root) {
  std::shared_ptr<PathList> folders;
  std::string pattern = "*.*";
  std::int32_t number = 0;
  bool keyed = true;
  directory.sammleUnterverzeichnisse(root, folders, pattern, number, keyed);
  std::shared_ptr<PathList> drafts;
  for (const std::string& folder : *folders)
    directory.sammleDateien(folder, drafts, "*.dft", 0, 0);
  directory.sammleDateien(root, drafts, "*.dft", 0, 0);
  return drafts ? drafts->count() : 0;
}

double runFind(const std::string& root) {
  const auto start = std::chrono::steady_clock::now();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> words = {"find", root, "-iname", "*.dft"};
  std::vector<char*> argv;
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

long maxResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_BatchCollection(benchmark::State& state) {
  const Tree tree;
  const platform::Services services = platform::createServices("SorvaneBench");
  clsDirectory directory(services);
  const long memoryBefore = maxResidentKilobytes();
  double walkSeconds = 0;
  double findSeconds = 0;
  std::size_t drafts = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    drafts = collect(directory, tree.root());
    walkSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(drafts);
    state.PauseTiming();
    findSeconds += runFind(tree.root());
    state.ResumeTiming();
  }
  state.counters["drafts"] = static_cast<double>(drafts);
  state.counters["ratio_to_find"] = findSeconds > 0 ? walkSeconds / findSeconds : 0;  // target <= 1.5
  state.counters["memory_growth_kB"] = static_cast<double>(maxResidentKilobytes() - memoryBefore);
}

}  // namespace

BENCHMARK(BM_BatchCollection)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
