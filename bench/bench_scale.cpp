// The batch at the scale of a vault: SorvaneBatch over 10 000 drafts of a few shapes (four background
// sheets of 46 to 2 000 objects) with `--pause 0`, a report, a journal and backups, against a real
// EdgeSim on the real clock. The time of the last thousand drafts against the first, the memory of both
// processes over the run, and the rerun that passes over every draft through the journal. Then one draft
// whose sheets, and the template's, have 200, 2 000 and 20 000 objects: the time per object alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BatchWorld.h"

namespace {

using sorvane_bench::BenchWorld;
using sorvane_bench::Clock;
using sorvane_bench::SamplingStream;

constexpr int draftCount = 10000;
constexpr std::size_t stretch = 1000;  // drafts compared at the start and the end

// The shapes repeat every 20 drafts, so every thousand has the same: mostly the plain frames of 46
// objects a sheet, some with tables of 200 and 600, one in twenty of 2 000.
int objectsOf(int draft) {
  switch (draft % 20) {
    case 19:
      return 2000;
    case 9:
      return 600;
    case 4:
    case 14:
      return 200;
    default:
      return sorvane_bench::minimalSheetObjects;
  }
}

double seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

void BM_TenThousandDrafts(benchmark::State& state) {
  BenchWorld world(draftCount, objectsOf);
  const std::vector<std::string> safety = {"--pause",   "0",
                                           "--report",  world.root() + "/run.json",
                                           "--journal", world.root() + "/journal.txt",
                                           "--backup",  world.root() + "/backup"};
  for (auto _ : state) {
    SamplingStream sampling(1000, std::to_string(world.serverProcess()));
    std::ostream progress(&sampling);
    const double run = world.batch(safety, progress, BenchWorld::Pauses::Real);
    const auto& at = sampling.moments;
    if (at.size() < 2 * stretch + 1) {
      state.SkipWithError("the run wrote too few progress lines");
      return;
    }
    // From the end of the first draft, so that the start of the run is not counted with it.
    const double first = seconds(at[stretch] - at[0]);
    const double last = seconds(at[at.size() - 1] - at[at.size() - 1 - stretch]);

    std::ostringstream quiet;
    const double rerun = world.batch({"--pause", "0", "--quiet", "--journal", world.root() + "/journal.txt"},
                                     quiet, BenchWorld::Pauses::Real);

    state.SetIterationTime(run);
    state.counters["run_s"] = run;
    state.counters["ms_per_draft_first_1000"] = first / stretch * 1e3;
    state.counters["ms_per_draft_last_1000"] = last / stretch * 1e3;
    state.counters["last_to_first"] = last / first;
    // From the first thousand on: what the run keeps per draft shows as growth, not the start.
    const auto growth = [](const std::vector<long>& kB) {
      return static_cast<double>(kB.back() - kB.front()) * 1024 / (draftCount - static_cast<double>(stretch));
    };
    state.counters["rss_kB_draft_1000"] = static_cast<double>(sampling.samples.front());
    state.counters["rss_kB_draft_10000"] = static_cast<double>(sampling.samples.back());
    state.counters["rss_growth_bytes_per_draft"] = growth(sampling.samples);
    state.counters["server_rss_kB_draft_1000"] = static_cast<double>(sampling.otherSamples.front());
    state.counters["server_rss_kB_draft_10000"] = static_cast<double>(sampling.otherSamples.back());
    state.counters["server_rss_growth_bytes_per_draft"] = growth(sampling.otherSamples);
    state.counters["rerun_s"] = rerun;
  }
}
BENCHMARK(BM_TenThousandDrafts)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The run over one draft whose four sheets, and the template's, have `objects` each; best of `rounds`.
double exchangeOfSheets(int objects, int rounds) {
  BenchWorld world(
      1, [objects](int) { return objects; }, objects);
  double best = 1e9;
  for (int round = 0; round < rounds; ++round) {
    world.restoreDrafts();
    std::ostringstream quiet;
    best = std::min(best, world.batch({"--pause", "0", "--quiet"}, quiet, BenchWorld::Pauses::Real));
  }
  return best;
}

void BM_SheetObjects(benchmark::State& state) {
  for (auto _ : state) {
    const double small = exchangeOfSheets(200, 5);
    const double middle = exchangeOfSheets(2000, 3);
    const double large = exchangeOfSheets(20000, 2);
    state.SetIterationTime(large);
    state.counters["ms_200"] = small * 1e3;
    state.counters["ms_2000"] = middle * 1e3;
    state.counters["ms_20000"] = large * 1e3;
    // Linear: each tenfold of the objects takes at most tenfold the time (the fixed cost of a run weighs
    // on the smaller ones), by 10 % at most.
    state.counters["per_object_2000_to_200"] = middle / small / 10;
    state.counters["per_object_20000_to_2000"] = large / middle / 10;
  }
}
BENCHMARK(BM_SheetObjects)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
