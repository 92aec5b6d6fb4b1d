// SorvaneBatch over 1 000 drafts of four background sheets against a real EdgeSim: the dry run against
// EdgeSim opening and closing the same drafts alone (same run, same server), the cost of the report and
// the progress lines in a real run, of the sheets' pictures, and the memory of the run over the drafts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "batch/reports/BatchReporting.h"
#include "batch/reports/ProgressDisplay.h"
#include "bench/BatchWorld.h"
#include "bench/Placement.h"
#include "run/report/DraftRecord.h"
#include "run/report/Report.h"

namespace {

using sorvane_bench::BenchWorld;
using sorvane_bench::Clock;
using sorvane_bench::SamplingStream;

// Open+close and the dry run interleaved, best of five each, so that the load of a shared machine
// weighs on both alike; the memory is that of the last dry run. Here and below Sorvane and EdgeSim run
// apart: EdgeSim serves each connection on a thread of its own, and two threads the system placed apart
// and two it placed together make a round trip severalfold dearer or cheaper.
void BM_DryRunAgainstOpenAndClose(benchmark::State& state) {
  BenchWorld world(1000);
  const sorvane_bench::ApartFrom apart(world.serverProcess());
  for (auto _ : state) {
    double alone = 1e9;
    double dryRun = 1e9;
    SamplingStream sampling(100);
    for (int round = 0; round < 5; ++round) {
      alone = std::min(alone, world.openAndCloseAll());
      sampling.clear();
      std::ostream progress(&sampling);
      dryRun =
          std::min(dryRun, world.batch({"--dry-run", "--report", world.root() + "/plan.json"}, progress));
    }
    state.SetIterationTime(dryRun);
    state.counters["open_close_s"] = alone;
    state.counters["dry_run_s"] = dryRun;
    state.counters["ratio"] = dryRun / alone;
    const auto& kb = sampling.samples;
    state.counters["rss_kB_draft_100"] = static_cast<double>(kb.at(0));
    state.counters["rss_kB_draft_1000"] = static_cast<double>(kb.back());
  }
}
BENCHMARK(BM_DryRunAgainstOpenAndClose)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Each of `runs` over the drafts as made, one after the other, `rounds` times, so that the load of a
// shared machine weighs on all alike: the best time of each.
std::vector<double> bestOfInterleaved(BenchWorld& world, int rounds,
                                      const std::vector<std::function<double()>>& runs) {
  std::vector<double> best(runs.size(), 1e9);
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t index = 0; index < runs.size(); ++index) {
      world.restoreDrafts();
      best[index] = std::min(best[index], runs[index]());
    }
  }
  return best;
}

// A run that writes nothing on standard error, with these further arguments.
double quietRun(BenchWorld& world, std::vector<std::string> arguments = {}) {
  arguments.insert(arguments.begin(), "--quiet");
  std::ostringstream errors;
  return world.batch(std::move(arguments), errors);
}

// The same real run (over 200 drafts): quiet and without a report, with a JSON report and a progress
// line per draft, and quiet once more; best of three each. The two quiet runs differ in nothing: their
// difference is the noise the added cost is to be read against.
void BM_ReportAndProgressCost(benchmark::State& state) {
  BenchWorld world(200);
  const sorvane_bench::ApartFrom apart(world.serverProcess());
  const auto quiet = [&] { return quietRun(world); };
  const auto reported = [&] {
    // Standard error sent to a file, as a scheduler does; not the sampling stream, whose reading of the
    // memory at each line is the bench's cost.
    std::ofstream progress(world.root() + "/progress.txt", std::ios::trunc);
    return world.batch({"--report", world.root() + "/run.json"}, progress);
  };
  for (auto _ : state) {
    const std::vector<double> best = bestOfInterleaved(world, 3, {quiet, reported, quiet});
    const double bare = best[0];
    const double withReport = best[1];
    const double bareAgain = best[2];
    state.SetIterationTime(withReport);
    state.counters["bare_s"] = bare;
    state.counters["bare_again_s"] = bareAgain;
    state.counters["with_report_s"] = withReport;
    state.counters["added_percent"] = (withReport / std::min(bare, bareAgain) - 1.0) * 100.0;
    state.counters["noise_percent"] = (bareAgain / bare - 1.0) * 100.0;
  }
}
BENCHMARK(BM_ReportAndProgressCost)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The pictures of a run: the same real run (over 100 drafts, the exchange's pauses taking no time, as with
// --pause 0) without and with --pictures, each background sheet pictured before and after; best of five
// each.
void BM_PicturesCost(benchmark::State& state) {
  BenchWorld world(100);
  const sorvane_bench::ApartFrom apart(world.serverProcess());
  const auto quiet = [&] { return quietRun(world); };
  const auto pictured = [&] {
    sorvane_bench::fs::remove_all(world.root() + "/pictures");
    return quietRun(world, {"--pictures", world.root() + "/pictures"});
  };
  for (auto _ : state) {
    const std::vector<double> best = bestOfInterleaved(world, 5, {quiet, pictured});
    state.SetIterationTime(best[1]);
    state.counters["bare_s"] = best[0];
    state.counters["with_pictures_s"] = best[1];
    state.counters["added_percent"] = (best[1] / best[0] - 1.0) * 100.0;
  }
}
BENCHMARK(BM_PicturesCost)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// What the report and the progress cost by themselves: the rows of 1 000 drafts of four replaced sheets
// through BatchReporting into a JSON report and progress lines to a file (both as a run writes them).
// Read per draft against the real run's time per draft above.
void BM_ReportAndProgressRows(benchmark::State& state) {
  BenchWorld world(1);
  const sorvane_bench::ApartFrom apart(world.serverProcess());
  DraftRecord record;
  record.status = DraftStatus::Changed;
  record.message = "";
  record.seconds = 0.06;
  record.blocksDeleted = {"Logo", "Schriftfeld"};
  for (int form = 4; form <= 7; ++form) {
    const std::string number = std::to_string(form);
    record.sheets.push_back(
        {"Alt" + number, SheetOutcome::Action::Replaced, "Neu" + number, "form number " + number});
  }
  std::vector<std::string> paths;
  for (int index = 0; index < 1000; ++index)
    paths.push_back(world.root() + "/Z/" + std::to_string(index / 100) + "/D" + std::to_string(index) +
                    ".dft");
  for (auto _ : state) {
    std::ofstream errors(world.root() + "/progress.txt", std::ios::trunc);
    ProgressDisplay progress(errors, ProgressDisplay::Mode::Lines);
    const auto start = Clock::now();
    BatchReporting reporting([&] { return openReport(world.root() + "/run.json", RunSummary{}); }, progress,
                             RunSummary{});
    reporting.start(paths);
    for (const std::string& path : paths) {
      record.path = path;
      reporting.draftDone(record);
    }
    reporting.finish(true);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    state.counters["us_per_draft"] = seconds / static_cast<double>(paths.size()) * 1e6;
  }
}
BENCHMARK(BM_ReportAndProgressRows)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
