#pragma once

// Where the benchmarks' processes and threads run.
#include <sched.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sorvane_bench {

// The CPUs this process may run on.
inline std::vector<int> allowedCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> cpus;
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
  return cpus;
}

// Every thread of `process` (0: the calling thread) on `cpus`; threads it starts later inherit them.
inline void runOn(pid_t process, const std::vector<int>& cpus) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (const int cpu : cpus)
    CPU_SET(cpu, &set);
  if (process == 0) {
    ::sched_setaffinity(0, sizeof set, &set);
    return;
  }
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task"))
    ::sched_setaffinity(std::stoi(task.path().filename().string()), sizeof set, &set);
}

// While it lives, the calling thread runs on the first core it may use and every thread of `peer` on the
// second (the threads they start later with them), when there are two: each side of a ratio then has its
// peer on the other core, whichever thread serves it, instead of where the system placed them.
class ApartFrom {
 public:
  explicit ApartFrom(pid_t peer) : m_cpus(allowedCpus()) {
    if (m_cpus.size() < 2) return;
    runOn(0, {m_cpus[0]});
    runOn(peer, {m_cpus[1]});
  }
  ~ApartFrom() { runOn(0, m_cpus); }
  ApartFrom(const ApartFrom&) = delete;
  ApartFrom& operator=(const ApartFrom&) = delete;

 private:
  std::vector<int> m_cpus;
};

}  // namespace sorvane_bench
