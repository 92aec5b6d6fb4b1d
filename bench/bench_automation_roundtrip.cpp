// One automation call in process, through the EdgeSim server, and a bare Unix-socket exchange of lines of
// the same sizes measured in the same run; the server's memory over many calls that create and drop objects.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/Placement.h"
#include "edgesim/Instance.h"
#include "edgesim/client/EdgeSimHost.h"
#include "edgesim/client/ServerProcess.h"
#include "solidedge/automation/Automation.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace {

using solidedge::Variant;
using sorvane_bench::allowedCpus;
using sorvane_bench::runOn;
namespace ids = solidedge::ids;

// The lines of a get of Version as the client sends it and the server answers it, with an id of six digits.
const std::string echoRequest = R"({"id":123456,"handle":0,"op":"get","member":"Version"})"
                                "\n";
const std::string echoAnswer = R"({"id":123456,"value":"224.00.00.000"})"
                               "\n";

// A real EdgeSim on a socket in a private temporary folder, ended and cleaned up when this goes.
class BenchServer {
 public:
  BenchServer() : m_folder(makeFolder()), m_process(start(m_folder + "/socket")) {
    edgesim::EdgeSimHostOptions options;
    options.socketPath = m_folder + "/socket";
    m_host = std::make_unique<edgesim::EdgeSimHost>(options);
    for (int attempt = 0; attempt < 1000 && m_app.isEmpty(); ++attempt) {
      try {
        m_app = Variant(m_host->attach("SolidEdge.Application"));
      } catch (const solidedge::Failure&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    if (m_app.isEmpty()) throw std::runtime_error("EdgeSim did not answer");
  }
  ~BenchServer() {
    m_app = Variant();
    m_host.reset();
    m_process.terminate();
    std::filesystem::remove_all(m_folder);
  }
  BenchServer(const BenchServer&) = delete;
  BenchServer& operator=(const BenchServer&) = delete;

  const Variant& app() const { return m_app; }
  pid_t processId() const { return m_process.id(); }

 private:
  static std::string makeFolder() {
    std::string pattern = "/tmp/edgesim-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
  }
  static edgesim::client::ServerProcess start(const std::string& socketPath) {
    return edgesim::client::ServerProcess::spawn(SORVANE_BIN_DIR "/EdgeSim", socketPath);
  }

  std::string m_folder;
  edgesim::client::ServerProcess m_process;
  std::unique_ptr<edgesim::EdgeSimHost> m_host;
  Variant m_app;
};

// Reads from `socket` until a whole line has come (into a buffer the size the client and server read
// with); false when the peer has gone.
bool receiveLine(int socket) {
  char buffer[64 * 1024];
  while (true) {
    const ssize_t count = ::recv(socket, buffer, sizeof buffer, 0);
    if (count <= 0) return false;
    if (buffer[count - 1] == '\n') return true;
  }
}

// A child process that answers every request line with an answer line, over a socket pair, as the
// server's socket carries them: the exchange of a call without any work for it.
class EchoPeer {
 public:
  EchoPeer() {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
      throw std::runtime_error("socketpair");
    m_child = ::fork();
    if (m_child == 0) {
      ::close(pair[0]);
      while (receiveLine(pair[1])) {
        if (::send(pair[1], echoAnswer.data(), echoAnswer.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(echoAnswer.size()))
          break;
      }
      ::_exit(0);
    }
    ::close(pair[1]);
    m_socket = pair[0];
  }
  ~EchoPeer() {
    ::close(m_socket);
    ::waitpid(m_child, nullptr, 0);
  }
  EchoPeer(const EchoPeer&) = delete;
  EchoPeer& operator=(const EchoPeer&) = delete;

  void roundTrip() {
    ::send(m_socket, echoRequest.data(), echoRequest.size(), MSG_NOSIGNAL);
    if (!receiveLine(m_socket)) throw std::runtime_error("echo peer gone");
  }
  pid_t processId() const { return m_child; }

 private:
  int m_socket = -1;
  pid_t m_child = -1;
};

double nanosecondsPerCall(int calls, const auto& call) {
  const auto begin = std::chrono::steady_clock::now();
  for (int index = 0; index < calls; ++index)
    call();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count() / calls;
}

long residentKilobytes(pid_t process) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

void BM_InProcessCall(benchmark::State& state) {
  edgesim::Instance instance;
  Variant app(instance.application());
  for (auto _ : state)
    benchmark::DoNotOptimize(app.get(ids::application::Version));
}
BENCHMARK(BM_InProcessCall);

void BM_EchoRoundTrip(benchmark::State& state) {
  EchoPeer echo;
  for (auto _ : state)
    echo.roundTrip();
}
BENCHMARK(BM_EchoRoundTrip);

double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                   values.end());
  return values[values.size() / 2];
}

// The server's time per call over the echo's: the median of rounds of a block of each, in turns, so that
// both see the same moments of the machine.
double ratioOfRounds(EchoPeer& echo, const Variant& app, benchmark::State& state, const std::string& suffix) {
  constexpr int rounds = 40;
  constexpr int blockCalls = 500;
  const auto echoBlock = [&] { return nanosecondsPerCall(blockCalls, [&] { echo.roundTrip(); }); };
  const auto serverBlock = [&] {
    return nanosecondsPerCall(blockCalls,
                              [&] { benchmark::DoNotOptimize(app.get(ids::application::Version)); });
  };
  std::vector<double> echoTimes;
  std::vector<double> serverTimes;
  std::vector<double> ratios;
  for (int round = 0; round < rounds; ++round) {
    // Each goes first in every other round, so neither always follows the other.
    const double first = round % 2 == 0 ? echoBlock() : serverBlock();
    const double second = round % 2 == 0 ? serverBlock() : echoBlock();
    echoTimes.push_back(round % 2 == 0 ? first : second);
    serverTimes.push_back(round % 2 == 0 ? second : first);
    ratios.push_back(serverTimes.back() / echoTimes.back());
  }
  state.counters["echo_ns" + suffix] = median(echoTimes);
  state.counters["server_ns" + suffix] = median(serverTimes);
  return median(ratios);
}

// The server call, with the echo measured beside it on the same machine state. The two processes of a
// pair may run on one core in turns or each on its own, which changes a round trip severalfold (most on
// a virtual machine, where waking another core is dear), and the scheduler keeps a pair in the one way
// or the other for long: so both pairs are placed alike, the caller on one core and its peer on another
// (counter ratio_to_echo, target: at most 1.1; echo_ns, server_ns), then all three on one core (counters
// ratio_to_echo_one_core, echo_ns_one_core, server_ns_one_core).
void BM_ServerCall(benchmark::State& state) {
  BenchServer server;
  const Variant& app = server.app();
  for (auto _ : state)
    benchmark::DoNotOptimize(app.get(ids::application::Version));

  EchoPeer echo;
  const std::vector<int> cpus = allowedCpus();
  if (cpus.size() >= 2) {
    runOn(0, {cpus[0]});
    runOn(server.processId(), {cpus[1]});
    runOn(echo.processId(), {cpus[1]});
    state.counters["ratio_to_echo"] = ratioOfRounds(echo, app, state, "");
  }
  if (!cpus.empty()) {
    runOn(0, {cpus[0]});
    runOn(server.processId(), {cpus[0]});
    runOn(echo.processId(), {cpus[0]});
    state.counters["ratio_to_echo_one_core"] = ratioOfRounds(echo, app, state, "_one_core");
    runOn(0, cpus);
  }
}
BENCHMARK(BM_ServerCall)->UseRealTime();

// 200 000 calls that each make a collection object and drop it: the server's resident memory must stay
// flat, since every dropped proxy releases its handle.
void BM_ServerMemoryOverManyCalls(benchmark::State& state) {
  BenchServer server;
  const Variant& app = server.app();
  constexpr int calls = 200000;
  for (int index = 0; index < 2000; ++index)
    app.get(ids::application::Documents).get(ids::documents::Count);  // warm up allocations
  const long before = residentKilobytes(server.processId());
  for (auto _ : state) {
    for (int index = 0; index < calls; ++index)
      benchmark::DoNotOptimize(app.get(ids::application::Documents).get(ids::documents::Count));
  }
  const long after = residentKilobytes(server.processId());
  state.counters["rss_before_kb"] = static_cast<double>(before);
  state.counters["rss_after_kb"] = static_cast<double>(after);
  state.counters["rss_growth_kb"] = static_cast<double>(after - before);
}
BENCHMARK(BM_ServerMemoryOverManyCalls)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
