// SorvaneBatch over 1 000 drafts of four background sheets against a real EdgeSim: the dry run against
// EdgeSim opening and closing the same drafts alone (same run, same server), the cost of the report and
// the progress lines in a real run, of the sheets' pictures, and the memory of the run over the drafts.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "batch/BatchOptions.h"
#include "batch/BatchRun.h"
#include "batch/reports/BatchReporting.h"
#include "batch/reports/ProgressDisplay.h"
#include "edgesim/client/EdgeSimHost.h"
#include "edgesim/protocol/RuntimeFolder.h"
#include "platform/Factory.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/FakeProcessService.h"
#include "platform/testing/MemorySettingsStore.h"
#include "run/report/DraftRecord.h"
#include "run/report/Report.h"
#include "solidedge/automation/Automation.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string line(const std::string& layer, double x1, double y1, double x2, double y2) {
  return R"({"kind": "Line2d", "visible": true, "layer": ")" + layer + R"(", "geometry": [)" + number(x1) +
         ", " + number(y1) + ", " + number(x2) + ", " + number(y2) + "]}";
}

std::string text(const std::string& layer, const std::string& content, double x, double y,
                 bool visible = true) {
  return R"({"kind": "TextBox", "text": ")" + content + R"(", "visible": )" + (visible ? "true" : "false") +
         R"(, "layer": ")" + layer + R"(", "geometry": [)" + number(x) + ", " + number(y) + "]}";
}

// A background sheet as drafts carry them: a frame with its zone marks, a title block of lines and
// property texts, a hidden object and a fold mark on a hidden layer (46 drawing objects).
std::string sheet(const std::string& name, int form, double width, double height, const std::string& title) {
  std::vector<std::string> objects;
  const double border = 0.01;
  for (const double inset : {0.0, border}) {
    objects.push_back(line("Rahmen", inset, inset, width - inset, inset));
    objects.push_back(line("Rahmen", width - inset, inset, width - inset, height - inset));
    objects.push_back(line("Rahmen", width - inset, height - inset, inset, height - inset));
    objects.push_back(line("Rahmen", inset, height - inset, inset, inset));
  }
  for (int zone = 1; zone <= 4; ++zone) {
    const double x = width * zone / 5;
    const double y = height * zone / 5;
    objects.push_back(line("Rahmen", x, 0, x, border));
    objects.push_back(line("Rahmen", x, height - border, x, height));
    objects.push_back(line("Rahmen", 0, y, border, y));
    objects.push_back(line("Rahmen", width - border, y, width, y));
  }
  const double left = width - border - 0.18;
  for (int row = 1; row <= 5; ++row)
    objects.push_back(line("Schriftfeld", left, border + 0.01 * row, width - border, border + 0.01 * row));
  for (const double column : {0.03, 0.08, 0.13})
    objects.push_back(line("Schriftfeld", left + column, border, left + column, border + 0.05));
  const char* fields[] = {"%{Title}",
                          "Firma: %{Firma}",
                          "Normstand %{Normstand}",
                          "Zeichner: %{Zeichner}",
                          "Datum",
                          "Gezeichnet",
                          "Geprueft",
                          "Norm",
                          "Masstab 1:1",
                          "Blatt %{Blatt} von %{Blaetter}"};
  int field = 0;
  for (const char* content : fields) {
    objects.push_back(
        text("Schriftfeld", content, left + 0.005 + 0.05 * (field % 3), border + 0.005 + 0.01 * (field / 3)));
    ++field;
  }
  objects.push_back(text("Schriftfeld", title, left + 0.005, border + 0.045));
  objects.push_back(text("Schriftfeld", "ENTWURF", width / 2, height / 2, false));
  objects.push_back(text("Hilfslinien", "Faltmarke", width / 2, 0.005));
  std::string list;
  for (const std::string& object : objects)
    list += (list.empty() ? "" : ",\n  ") + object;
  return R"({"name": ")" + name + R"(", "form": )" + std::to_string(form) + R"(, "width": )" + number(width) +
         R"(, "height": )" + number(height) + R"(,
 "layers": [{"name": "Rahmen", "show": true}, {"name": "Schriftfeld", "show": true},
            {"name": "Hilfslinien", "show": false}],
 "objects": [)" +
         list + "]}";
}

std::string draft(const std::string& prefix) {
  struct Size {
    int form;
    double width;
    double height;
  };
  const Size sizes[] = {{4, 0.21, 0.297}, {5, 0.297, 0.21}, {6, 0.42, 0.297}, {7, 0.594, 0.42}};
  std::string background;
  for (const Size& size : sizes) {
    if (!background.empty()) background += ",\n";
    background += sheet(prefix + std::to_string(size.form), size.form, size.width, size.height,
                        prefix + " Rahmen " + std::to_string(size.form));
  }
  return R"({"edgesim": 2, "type": 2, "units": "mm",
 "properties": [{"name": "SummaryInformation", "properties": [{"name": "Title", "value": "Welle"},
                                                              {"name": "Template", "id": 7, "value": "Alt.dft"}]},
                {"name": "Custom", "properties": [{"name": "Firma", "value": "Kavrel GmbH"},
                                                  {"name": "Projekt", "value": "P-1"}]}],
 "blocks": ["Logo", "Schriftfeld"],
 "sections": {"working": [{"name": "Blatt1", "background": ")" +
         prefix + R"(4", "form": 4, "width": 0.21, "height": 0.297,
   "layers": [{"name": "Default", "show": true}],
   "objects": [{"kind": "TextBox", "text": "Welle, Ansicht", "visible": true, "layer": "Default", "geometry": [0.1, 0.1]}]}],
  "background": [)" +
         background + R"(]},
 "activeSheet": "Blatt1"}
)";
}

long residentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// A world of its own: a temporary root with the configuration folder, the template, the drafts and
// EdgeSim's runtime folder.
class BenchWorld {
 public:
  explicit BenchWorld(int drafts) {
    char pattern[] = "/tmp/sorvane-bench-batch-XXXXXX";
    m_root = mkdtemp(pattern);
    fs::create_directories(m_root + "/run");
    fs::permissions(m_root + "/run", fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (m_root + "/run").c_str(), 1);
    setenv("EDGESIM_SOCKET", (m_root + "/run/EdgeSim/socket").c_str(), 1);
    fs::create_directories(m_root + "/app");
    fs::copy(std::string(SORVANE_BIN_DIR) + "/Kavrel_V100", m_root + "/app/Kavrel_V100",
             fs::copy_options::recursive);
    write(m_root + "/Vorlagen/Neu.dft", draft("Neu"));
    for (int index = 0; index < drafts; ++index) {
      const std::string file =
          m_root + "/Z/" + std::to_string(index / 100) + "/D" + std::to_string(index) + ".dft";
      write(file, draft("Alt"));
      m_drafts.push_back(file);
    }
    m_pristine = m_root + "/Z.orig";
    fs::copy(m_root + "/Z", m_pristine, fs::copy_options::recursive);
    m_host = std::make_shared<edgesim::EdgeSimHost>(
        edgesim::EdgeSimHostOptions{m_root + "/run/EdgeSim/socket",
                                    std::string(SORVANE_BIN_DIR) + "/EdgeSim",
                                    std::chrono::seconds(30),
                                    {}});
    m_application = solidedge::Variant(m_host->start("SolidEdge.Application"));
  }
  ~BenchWorld() {
    solidedge::ignoreFailure([&] { m_application.call(solidedge::ids::application::Quit); });
    m_application = solidedge::Variant();
    for (pid_t id : m_host->startedProcesses())
      ::kill(id, SIGKILL);
    m_host.reset();
    fs::remove_all(m_root);
  }

  void restoreDrafts() {
    fs::remove_all(m_root + "/Z");
    fs::copy(m_pristine, m_root + "/Z", fs::copy_options::recursive);
  }

  // Opens and closes every draft, as the dry run's least.
  double openAndCloseAll() {
    const auto start = Clock::now();
    const solidedge::Variant documents = m_application.get(solidedge::ids::application::Documents);
    for (const std::string& file : m_drafts) {
      const solidedge::Variant document =
          documents.call(solidedge::ids::documents::Open, solidedge::named("Filename", file));
      document.call("Close", false);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

  // SorvaneBatch in this process; the pauses of the exchange take no time (they are the exchange's own,
  // not what is measured here) and no other process counts.
  double batch(std::vector<std::string> arguments, std::ostream& errors) {
    arguments.insert(arguments.end(),
                     {"--template", m_root + "/Vorlagen/Neu.dft", "--by-form", m_root + "/Z/*"});
    const CommandLine line = readCommandLine(arguments);
    BatchEnvironment environment;
    environment.services = platform::createServices("Sorvane", edgesim::runtimeFolder);
    environment.services.processes = std::make_shared<platform::testing::FakeProcessService>();
    environment.services.settings = std::make_shared<platform::testing::MemorySettingsStore>();
    environment.services.clock = std::make_shared<platform::testing::FakeClock>();
    environment.host = m_host;
    environment.applicationFolder = m_root + "/app";
    std::istringstream input;
    environment.input = &input;
    environment.errors = &errors;
    const auto start = Clock::now();
    if (runBatch(*line.options, environment) != 0) throw std::runtime_error("the run failed");
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

  const std::string& root() const { return m_root; }

 private:
  static void write(const std::string& file, const std::string& content) {
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }

  std::string m_root;
  std::string m_pristine;
  std::vector<std::string> m_drafts;
  std::shared_ptr<edgesim::EdgeSimHost> m_host;
  solidedge::Variant m_application;
};

// Samples the resident memory at every hundredth line the progress writes (reading it costs about as much
// as a round trip to EdgeSim, so doing it for every draft weighed on the time measured).
class SamplingStream : public std::streambuf {
 public:
  std::vector<long> samples;  // at lines 100, 200, ...
  void clear() {
    samples.clear();
    m_lines = 0;
  }

 protected:
  int overflow(int c) override {
    if (c == '\n' && ++m_lines % 100 == 0) samples.push_back(residentKilobytes());
    return c;
  }

 private:
  long m_lines = 0;
};

// Open+close and the dry run interleaved, best of five each, so that the load of a shared machine
// weighs on both alike; the memory is that of the last dry run.
void BM_DryRunAgainstOpenAndClose(benchmark::State& state) {
  BenchWorld world(1000);
  for (auto _ : state) {
    double alone = 1e9;
    double dryRun = 1e9;
    SamplingStream sampling;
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

// The same real run (over 200 drafts, restored before each): quiet and without a report, with a JSON
// report and a progress line per draft, and quiet once more; interleaved, best of three each. The two
// quiet runs differ in nothing: their difference is the noise the added cost is to be read against.
void BM_ReportAndProgressCost(benchmark::State& state) {
  BenchWorld world(200);
  for (auto _ : state) {
    double bare = 1e9;
    double bareAgain = 1e9;
    double reported = 1e9;
    for (int round = 0; round < 3; ++round) {
      std::ostringstream quiet;
      world.restoreDrafts();
      bare = std::min(bare, world.batch({"--quiet"}, quiet));
      // Standard error sent to a file, as a scheduler does; not the sampling stream, whose reading of
      // the memory at each line is the bench's cost.
      std::ofstream progress(world.root() + "/progress.txt", std::ios::trunc);
      world.restoreDrafts();
      reported = std::min(reported, world.batch({"--report", world.root() + "/run.json"}, progress));
      std::ostringstream quietAgain;
      world.restoreDrafts();
      bareAgain = std::min(bareAgain, world.batch({"--quiet"}, quietAgain));
    }
    state.SetIterationTime(reported);
    state.counters["bare_s"] = bare;
    state.counters["bare_again_s"] = bareAgain;
    state.counters["with_report_s"] = reported;
    state.counters["added_percent"] = (reported / std::min(bare, bareAgain) - 1.0) * 100.0;
    state.counters["noise_percent"] = (bareAgain / bare - 1.0) * 100.0;
  }
}
BENCHMARK(BM_ReportAndProgressCost)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The pictures of a run: the same real run (over 100 drafts, restored before each, the exchange's pauses
// taking no time, as with --pause 0) without and with --pictures, each background sheet pictured before
// and after; interleaved, best of five each.
void BM_PicturesCost(benchmark::State& state) {
  BenchWorld world(100);
  for (auto _ : state) {
    double bare = 1e9;
    double pictured = 1e9;
    for (int round = 0; round < 5; ++round) {
      std::ostringstream quiet;
      world.restoreDrafts();
      bare = std::min(bare, world.batch({"--quiet"}, quiet));
      fs::remove_all(world.root() + "/pictures");
      world.restoreDrafts();
      pictured =
          std::min(pictured, world.batch({"--quiet", "--pictures", world.root() + "/pictures"}, quiet));
    }
    state.SetIterationTime(pictured);
    state.counters["bare_s"] = bare;
    state.counters["with_pictures_s"] = pictured;
    state.counters["added_percent"] = (pictured / bare - 1.0) * 100.0;
  }
}
BENCHMARK(BM_PicturesCost)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// What the report and the progress cost by themselves: the rows of 1 000 drafts of four replaced sheets
// through BatchReporting into a JSON report and progress lines to a file (both as a run writes them).
// Read per draft against the real run's time per draft above.
void BM_ReportAndProgressRows(benchmark::State& state) {
  BenchWorld world(1);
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
