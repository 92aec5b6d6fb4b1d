// The batch at the scale of a vault: SorvaneBatch over 10 000 drafts of a few shapes (four background
// sheets of 46 to 2 000 objects) with `--pause 0`, a report, a journal and backups, against a real
// EdgeSim on the real clock. The time per draft over the run, the memory of both processes, and the rerun
// that passes over every draft through the journal. Then one draft whose sheets, and the template's, have
// 200, 2 000 and 20 000 objects: the time per object alike.
//
// The machine these run on is shared: what else runs there moves the time of a round trip to EdgeSim for
// seconds at a time. So both processes keep to one core, and the figures are taken from many measurements,
// each placed so that such a spell weighs on every side of a ratio alike, and the typical one counts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BatchWorld.h"

namespace {

using sorvane_bench::BenchWorld;
using sorvane_bench::Clock;
using sorvane_bench::SamplingStream;

constexpr int draftCount = 10000;
constexpr std::size_t stretch = 1000;  // drafts of each stretch of the run; the first and last are compared
constexpr std::size_t stretchCount = draftCount / stretch;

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

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The line through `values` (measured one after another at even steps) at the first and the last: its
// slope the median of the slopes between every two (Theil and Sen), so that a few taken while the machine
// was busy move it little, while a growth over the run moves it all.
struct Trend {
  double first = 0;
  double last = 0;
};
Trend trendOf(const std::vector<double>& values) {
  std::vector<double> slopes;
  for (std::size_t from = 0; from < values.size(); ++from)
    for (std::size_t to = from + 1; to < values.size(); ++to)
      slopes.push_back((values[to] - values[from]) / static_cast<double>(to - from));
  const double slope = median(slopes);
  std::vector<double> intercepts;
  for (std::size_t at = 0; at < values.size(); ++at)
    intercepts.push_back(values[at] - slope * static_cast<double>(at));
  const double first = median(intercepts);
  return {first, first + slope * static_cast<double>(values.size() - 1)};
}

// Passes on to `to` the progress lines of drafts ("[done/total] status path"), not the run's notes.
class DraftLines : public std::streambuf {
 public:
  explicit DraftLines(std::streambuf& to) : m_to(to) {}

 protected:
  int overflow(int c) override {
    if (m_lineStart) m_draftLine = c == '[';
    m_lineStart = c == '\n';
    if (m_draftLine) m_to.sputc(static_cast<char>(c));
    return c;
  }

 private:
  std::streambuf& m_to;
  bool m_lineStart = true;
  bool m_draftLine = false;
};

// The drafts' numbers in the order the run reported them, one for each progress line.
std::vector<int> reportedOrder(const std::string& report, const std::vector<std::string>& drafts) {
  std::unordered_map<std::string, int> numbers;
  for (std::size_t number = 0; number < drafts.size(); ++number)
    numbers.emplace(drafts[number], static_cast<int>(number));
  std::vector<int> order;
  const nlohmann::json document = nlohmann::json::parse(std::ifstream(report));
  for (const auto& draft : document.at("drafts"))
    order.push_back(numbers.at(draft["path"].get<std::string>()));
  return order;
}

// The time of a typical draft in each stretch: every draft counts with the median time of the drafts of its
// shape in the stretch, so that the drafts a busy moment slowed do not count with their own.
std::vector<double> typicalDraftSeconds(const std::vector<Clock::time_point>& moments,
                                        const std::vector<int>& order) {
  std::vector<double> typical;
  for (std::size_t first = 0; first < draftCount; first += stretch) {
    std::map<int, std::vector<double>> byShape;  // a draft's time, from the line before its own
    for (std::size_t line = std::max<std::size_t>(first, 1); line < first + stretch; ++line)
      byShape[objectsOf(order[line])].push_back(seconds(moments[line] - moments[line - 1]));
    double sum = 0;
    std::size_t count = 0;
    for (const auto& [objects, times] : byShape) {
      sum += median(times) * static_cast<double>(times.size());
      count += times.size();
    }
    typical.push_back(sum / static_cast<double>(count));
  }
  return typical;
}

void BM_TenThousandDrafts(benchmark::State& state) {
  const sorvane_bench::OneCore oneCore;
  BenchWorld world(draftCount, objectsOf);
  const std::string report = world.root() + "/run.json";
  const std::vector<std::string> safety = {"--pause",   "0",
                                           "--report",  report,
                                           "--journal", world.root() + "/journal.txt",
                                           "--backup",  world.root() + "/backup"};
  for (auto _ : state) {
    SamplingStream sampling(stretch, std::to_string(world.serverProcess()));
    DraftLines draftLines(sampling);
    std::ostream progress(&draftLines);
    const double run = world.batch(safety, progress, BenchWorld::Pauses::Real);
    const std::vector<int> order = reportedOrder(report, world.drafts());
    if (sampling.moments.size() != draftCount || order.size() != draftCount) {
      state.SkipWithError("the run did not write a progress line and a report entry for every draft");
      return;
    }
    const std::vector<double> typical = typicalDraftSeconds(sampling.moments, order);

    std::ostringstream quiet;
    const double rerun = world.batch({"--pause", "0", "--quiet", "--journal", world.root() + "/journal.txt"},
                                     quiet, BenchWorld::Pauses::Real);

    state.SetIterationTime(run);
    state.counters["run_s"] = run;
    const Trend perDraft = trendOf(typical);
    state.counters["ms_per_draft_first_1000"] = perDraft.first * 1e3;
    state.counters["ms_per_draft_last_1000"] = perDraft.last * 1e3;
    state.counters["last_to_first"] = perDraft.last / perDraft.first;
    // How far the machine moved the stretches apart; the trend is taken through them all.
    state.counters["stretch_spread"] =
        *std::max_element(typical.begin(), typical.end()) / *std::min_element(typical.begin(), typical.end());
    // The processor time of both processes a stretch, from the second on (the samples start at the end of
    // the first): what the waits of a busy machine leave out.
    std::vector<double> processor;
    for (std::size_t at = 1; at < sampling.processorSamples.size(); ++at)
      processor.push_back(sampling.processorSamples[at] - sampling.processorSamples[at - 1]);
    const Trend processorTime = trendOf(processor);
    state.counters["processor_last_to_first"] = processorTime.last / processorTime.first;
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

// Objects a sheet that one measurement exchanges, over as many runs as it takes: every measurement does
// about the same work, so that what the machine does meanwhile weighs alike on each size.
constexpr int objectsPerMeasurement = 10000;

// One draft whose four sheets, and the template's, have `objects` each, with EdgeSim of its own.
class SheetExchange {
 public:
  explicit SheetExchange(int objects)
      : m_objects(objects),
        m_world(
            1, [objects](int) { return objects; }, objects) {}

  struct Measurement {
    double seconds = 0;  // a run, on average
    double roundTrips = 0;
  };
  // `runs` runs over the draft as made, one after another.
  Measurement measure(int runs) {
    Measurement sum;
    for (int run = 0; run < runs; ++run) {
      m_world.restoreDrafts();
      std::ostringstream quiet;
      const std::size_t before = m_world.roundTrips();
      sum.seconds += m_world.batch({"--pause", "0", "--quiet"}, quiet, BenchWorld::Pauses::Real);
      sum.roundTrips += static_cast<double>(m_world.roundTrips() - before);
    }
    return {sum.seconds / runs, sum.roundTrips / runs};
  }
  Measurement measure() { return measure(std::max(1, objectsPerMeasurement / m_objects)); }

 private:
  int m_objects;
  BenchWorld m_world;
};

void BM_SheetObjects(benchmark::State& state) {
  constexpr int rounds = 3;
  const sorvane_bench::OneCore oneCore;
  std::vector<std::unique_ptr<SheetExchange>> sizes;
  for (const int objects : {200, 2000, 20000})
    sizes.push_back(std::make_unique<SheetExchange>(objects));
  for (auto _ : state) {
    for (const auto& size : sizes)
      size->measure(1);  // the first run of each EdgeSim learns the members' names
    // Each round measures every size, in turn forwards and backwards, so that a machine that grows busier or
    // quieter over the rounds weighs alike on the small and the large; each ratio is taken within a round.
    std::vector<std::vector<SheetExchange::Measurement>> measured(sizes.size());
    for (int round = 0; round < rounds; ++round)
      for (std::size_t step = 0; step < sizes.size(); ++step) {
        const std::size_t size = round % 2 == 0 ? step : sizes.size() - 1 - step;
        measured[size].push_back(sizes[size]->measure());
      }
    std::vector<double> typical;
    for (const auto& measurements : measured) {
      std::vector<double> times;
      for (const auto& measurement : measurements)
        times.push_back(measurement.seconds);
      typical.push_back(median(times));
    }
    // Linear: each tenfold of the objects takes at most tenfold the time (the fixed cost of a run weighs
    // on the smaller ones), by 10 % at most; the median of the rounds' ratios.
    const auto perObject = [&](std::size_t larger) {
      std::vector<double> ratios;
      for (int round = 0; round < rounds; ++round)
        ratios.push_back(measured[larger][round].seconds / measured[larger - 1][round].seconds / 10);
      return median(ratios);
    };
    // The requests a run sends, which no busy machine moves: linear in the objects too.
    const auto roundTripsPerObject = [&](std::size_t larger) {
      return measured[larger].back().roundTrips / measured[larger - 1].back().roundTrips / 10;
    };
    state.SetIterationTime(typical[2]);
    state.counters["ms_200"] = typical[0] * 1e3;
    state.counters["ms_2000"] = typical[1] * 1e3;
    state.counters["ms_20000"] = typical[2] * 1e3;
    state.counters["per_object_2000_to_200"] = perObject(1);
    state.counters["per_object_20000_to_2000"] = perObject(2);
    state.counters["round_trips_per_object_2000_to_200"] = roundTripsPerObject(1);
    state.counters["round_trips_per_object_20000_to_2000"] = roundTripsPerObject(2);
  }
}
BENCHMARK(BM_SheetObjects)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
