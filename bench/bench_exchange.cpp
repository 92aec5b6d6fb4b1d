// The exchange of one draft with four background sheets of 200 objects each: wall time against the
// pauses that the behaviour requires (target: ratio <= 1.05); without pauses, against an EdgeSim whose
// commands take effect 0 or 50 ms late, wall time against the same pauses with every draft byte for
// byte that of the usual pauses (target: ratio <= 0.2); and memory over 200 drafts in a row.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "edgesim/InProcessHost.h"
#include "edgesim/Instance.h"
#include "exchange/clsSolidEdgeDraft.h"
#include "platform/Factory.h"
#include "platform/testing/TestPlatform.h"
#include "solidedge/SolidEdgeGlobals.h"
#include "solidedge/automation/ObjectModelIds.h"
#include "support/Functions.h"
#include "support/clsNlsConv.h"
#include "support/clsSystem3.h"

namespace {

namespace fs = std::filesystem;

// Runs the background sheet exchange of clsSolidEdgeDraft against an EdgeSim instance in the same
// process and measures its time and memory. A Bench generates the template and the draft as JSON,
// opens the template and hands it to the engine; after that, each measurement is a freshDraft
// followed by an exchange. On the fake clock the pauses are only counted, which gives both the
// required pause time and the cost of the work alone; on the real clock they are waited out, and
// the wall time is divided by that required time.
constexpr int kSheets = 4;
constexpr int kObjects = 200;

std::string sheetJson(const std::string& name, int form, const std::string& prefix) {
  std::string objects;
  for (int i = 0; i < kObjects; ++i) {
    if (i > 0) objects += ",";
    objects += R"({"kind": "TextBox", "text": ")" + prefix + std::to_string(i) + R"(", "visible": )" +
               (i % 10 == 0 ? "false" : "true") + R"(, "layer": "Default", "geometry": [0.01, 0.02]})";
  }
  return R"({"name": ")" + name + R"(", "form": )" + std::to_string(form) +
         R"(, "width": 0.42, "height": 0.297, "layers": [{"name": "Default", "show": true}], "objects": [)" +
         objects + "]}";
}

std::string draftJson(const std::string& prefix) {
  std::string background;
  for (int s = 0; s < kSheets; ++s) {
    if (s > 0) background += ",";
    background += sheetJson(prefix + "-" + std::to_string(s), 10 + s, prefix);
  }
  return R"({"edgesim": 2, "type": 2, "units": "mm", "properties": [{"name": "SummaryInformation",
    "properties": [{"name": "Template", "id": 7, "value": "Alt.dft"}]}], "blocks": [],
    "sections": {"working": [{"name": "Sheet1", "background": ")" +
         prefix + R"(-0", "form": 10, "width": 0.42, "height": 0.297, "layers": [], "objects": []}],
    "background": [)" +
         background + "]}}";
}

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream(path) << content;
}

// The second field of statm counts resident pages, not bytes: with pages of 4096 bytes, 5000 pages
// are 20000 kB. If the file cannot be read the result is 0.
long residentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// EdgeSim in process with the template taken, a draft file to exchange, and the engine; the clock is
// the fake one unless `realClock`.
class Bench {
 public:
  explicit Bench(bool realClock, std::int32_t commandLatencyMilliseconds = 0, double pauseSeconds = 0.1) {
    char pattern[] = "/tmp/sorvane-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no temporary folder");
    m_folder = pattern;
    if (realClock) platform.services.clock = platform::createServices().clock;
    writeFile(m_folder + "/template.dft", draftJson("Vorlage"));
    m_draftText = draftJson("Alt");
    writeFile(m_folder + "/Properties.txt", "[Inserts]\n");

    edgesim::Options options;
    options.clipboard = platform.clipboard;
    options.clock = platform.services.clock;
    options.commandLatencyMilliseconds = commandLatencyMilliseconds;
    instance = std::make_shared<edgesim::Instance>(options);
    engine = std::make_unique<clsSolidEdgeDraft>(std::make_shared<edgesim::InProcessHost>(instance),
                                                 platform.services);
    ExchangeSettings settings;
    settings.pauseSeconds = pauseSeconds;
    engine->setSettings(settings);
    engine->setNls(std::make_shared<clsNlsConv>(m_folder, platform.services));
    engine->setSystem(std::make_shared<clsSystem3>(platform.services));
    engine->setPerFormnummer(true);
    engine->setSeHauptversion(globals::lSeHauptversion);
    instance->openDocument(m_folder + "/template.dft");
    const solidedge::Variant vorlage =
        solidedge::Variant(instance->application()).get(solidedge::ids::application::ActiveDocument);
    engine->setTemplate(vorlage);
    engine->getNewBlocks(vorlage);
  }
  ~Bench() {
    engine.reset();
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
  }

  // Overwrites the draft with its first text, so that each exchange starts from the same old
  // sheets and not from the result of the one before.
  void freshDraft() { writeFile(draftPath(), m_draftText); }
  std::string draftPath() const { return m_folder + "/draft.dft"; }

  bool exchange() {
    SheetNameMap map{{}};
    bool autoRun = true;
    std::string document = draftPath();
    const bool result =
        engine->ersetzeHintergrundblaetter(m_folder + "/template.dft", map, autoRun, document);
    m_startedCommands = std::count_if(
        instance->journal().begin(), instance->journal().end(), [](const edgesim::JournalEntry& entry) {
          return solidedge::Member(entry.member).is(solidedge::ids::application::StartCommand.name);
        });
    instance->clearJournal();
    return result;
  }
  // The commands the last exchange started.
  std::ptrdiff_t startedCommands() const { return m_startedCommands; }

  platform::testing::TestPlatform platform;
  std::shared_ptr<edgesim::Instance> instance;
  std::unique_ptr<clsSolidEdgeDraft> engine;

 private:
  std::string m_folder;
  std::string m_draftText;
  std::ptrdiff_t m_startedCommands = 0;
};

// The pause time one exchange requires, as the fake clock counts it.
double requiredPauseSeconds() {
  Bench bench(false);
  bench.freshDraft();
  // Only the difference counts, which leaves out whatever was slept while the Bench was set up;
  // 2500 ms more on the clock gives 2.5 s.
  const auto before = bench.platform.clock->sleptMilliseconds();
  if (!bench.exchange()) throw std::runtime_error("the exchange failed");
  return static_cast<double>(bench.platform.clock->sleptMilliseconds() - before) / 1000.0;
}

// One exchange of a fresh draft, timed without writing the draft: its wall time in seconds.
double timedExchange(benchmark::State& state, Bench& bench) {
  state.PauseTiming();
  bench.freshDraft();
  state.ResumeTiming();
  const auto start = std::chrono::steady_clock::now();
  if (!bench.exchange()) state.SkipWithError("the exchange failed");
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The counters of a benchmark of `wall` seconds over its iterations against the required pauses.
void countPerDraft(benchmark::State& state, double wall, double required) {
  const double perDraft = wall / static_cast<double>(state.iterations());
  state.counters["required_s"] = required;
  state.counters["wall_s"] = perDraft;
  state.counters["ratio"] = perDraft / required;
}

void BM_ExchangeWithRealPauses(benchmark::State& state) {
  const double required = requiredPauseSeconds();
  Bench bench(true);
  double wall = 0.0;
  for (auto _ : state)
    wall += timedExchange(state, bench);
  countPerDraft(state, wall, required);
}
BENCHMARK(BM_ExchangeWithRealPauses)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

std::string fileContent(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The draft as an exchange with the usual pauses leaves it.
std::string draftOfTheUsualPauses() {
  Bench bench(false);
  bench.freshDraft();
  if (!bench.exchange()) throw std::runtime_error("the exchange failed");
  return fileContent(bench.draftPath());
}

// Pause 0: what keeps the exchange right is the wait for each command's effect. The argument is the
// command latency in milliseconds. Each effect is waited for before the next step, so the latency of
// every command started is a floor of its own (counter ratio_to_latency_floor).
void BM_ExchangeWithoutPauses(benchmark::State& state) {
  const double required = requiredPauseSeconds();
  const std::string expected = draftOfTheUsualPauses();
  const auto latency = static_cast<std::int32_t>(state.range(0));
  Bench bench(true, latency, 0.0);
  double wall = 0.0;
  for (auto _ : state) {
    wall += timedExchange(state, bench);
    state.PauseTiming();
    if (fileContent(bench.draftPath()) != expected)
      state.SkipWithError("the draft differs from that of the usual pauses");
    state.ResumeTiming();
  }
  countPerDraft(state, wall, required);
  const auto commands = static_cast<double>(bench.startedCommands());
  state.counters["commands"] = commands;
  if (latency > 0 && commands > 0)
    state.counters["ratio_to_latency_floor"] =
        wall / static_cast<double>(state.iterations()) / (commands * latency / 1000.0);
}
BENCHMARK(BM_ExchangeWithoutPauses)
    ->Arg(0)
    ->Arg(50)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The pauses alone on the real clock: what the exchange's wall time is measured against in practice.
void BM_RealPausesAlone(benchmark::State& state) {
  platform::testing::TestPlatform platform;
  platform.services.clock = platform::createServices().clock;
  clsSystem3 system(platform.services);
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i)
      system.Pause(0.1, [] {});
  }
}
// The work of one exchange without the pauses: what the ratio above has to stay within.
void BM_ExchangeFakeClock(benchmark::State& state) {
  Bench bench(false);
  for (auto _ : state) {
    state.PauseTiming();
    bench.freshDraft();
    state.ResumeTiming();
    bench.exchange();
  }
}
BENCHMARK(BM_ExchangeFakeClock)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RealPausesAlone)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

void BM_MemoryOver200Drafts(benchmark::State& state) {
  Bench bench(false);
  for (auto _ : state) {
    // Five exchanges come before the first reading, so that what is allocated once and then kept
    // does not count as growth over the 200 drafts.
    for (int warmUp = 0; warmUp < 5; ++warmUp) {
      bench.freshDraft();
      bench.exchange();
    }
    const long before = residentKilobytes();
    for (int draft = 0; draft < 200; ++draft) {
      bench.freshDraft();
      if (!bench.exchange()) state.SkipWithError("the exchange failed");
    }
    state.counters["rss_growth_kib"] = static_cast<double>(residentKilobytes() - before);
  }
}
BENCHMARK(BM_MemoryOver200Drafts)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
