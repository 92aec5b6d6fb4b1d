#pragma once

// The world of the batch benchmarks: drafts of four background sheets as they are found in a vault, a
// template, the configuration folder, and a real EdgeSim; SorvaneBatch runs in the bench's process.
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch/BatchOptions.h"
#include "batch/BatchRun.h"
#include "edgesim/client/EdgeSimHost.h"
#include "edgesim/protocol/RuntimeFolder.h"
#include "platform/Factory.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/FakeProcessService.h"
#include "platform/testing/MemorySettingsStore.h"
#include "solidedge/automation/Automation.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace sorvane_bench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The drawing objects of the smallest background sheet that `sheet` makes.
constexpr int minimalSheetObjects = 46;

// A new folder below $TMPDIR (else /tmp) whose name starts with `prefix`.
inline std::string temporaryFolder(const std::string& prefix) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder in " + pattern);
  return pattern;
}

inline std::string number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

inline std::string line(const std::string& layer, double x1, double y1, double x2, double y2) {
  return R"({"kind": "Line2d", "visible": true, "layer": ")" + layer + R"(", "geometry": [)" + number(x1) +
         ", " + number(y1) + ", " + number(x2) + ", " + number(y2) + "]}";
}

inline std::string text(const std::string& layer, const std::string& content, double x, double y,
                        bool visible = true) {
  return R"({"kind": "TextBox", "text": ")" + content + R"(", "visible": )" + (visible ? "true" : "false") +
         R"(, "layer": ")" + layer + R"(", "geometry": [)" + number(x) + ", " + number(y) + "]}";
}

// A background sheet as drafts carry them: a frame with its zone marks, a title block of lines and
// property texts, a hidden object and a fold mark on a hidden layer (46 drawing objects), and up to
// `objects` with the lines of a revision table and a parts list beside the title block.
inline std::string sheet(const std::string& name, int form, double width, double height,
                         const std::string& title, int objects = minimalSheetObjects) {
  std::vector<std::string> drawn;
  const double border = 0.01;
  for (const double inset : {0.0, border}) {
    drawn.push_back(line("Rahmen", inset, inset, width - inset, inset));
    drawn.push_back(line("Rahmen", width - inset, inset, width - inset, height - inset));
    drawn.push_back(line("Rahmen", width - inset, height - inset, inset, height - inset));
    drawn.push_back(line("Rahmen", inset, height - inset, inset, inset));
  }
  for (int zone = 1; zone <= 4; ++zone) {
    const double x = width * zone / 5;
    const double y = height * zone / 5;
    drawn.push_back(line("Rahmen", x, 0, x, border));
    drawn.push_back(line("Rahmen", x, height - border, x, height));
    drawn.push_back(line("Rahmen", 0, y, border, y));
    drawn.push_back(line("Rahmen", width - border, y, width, y));
  }
  const double left = width - border - 0.18;
  for (int row = 1; row <= 5; ++row)
    drawn.push_back(line("Schriftfeld", left, border + 0.01 * row, width - border, border + 0.01 * row));
  for (const double column : {0.03, 0.08, 0.13})
    drawn.push_back(line("Schriftfeld", left + column, border, left + column, border + 0.05));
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
    drawn.push_back(
        text("Schriftfeld", content, left + 0.005 + 0.05 * (field % 3), border + 0.005 + 0.01 * (field / 3)));
    ++field;
  }
  drawn.push_back(text("Schriftfeld", title, left + 0.005, border + 0.045));
  drawn.push_back(text("Schriftfeld", "ENTWURF", width / 2, height / 2, false));
  drawn.push_back(text("Hilfslinien", "Faltmarke", width / 2, 0.005));
  for (int row = 0; static_cast<int>(drawn.size()) < objects; ++row) {
    const double y = border + 0.06 + 0.002 * (row % 100);
    const double x = left - 0.01 * (1 + row / 100);
    drawn.push_back(line("Schriftfeld", x, y, x + 0.009, y));
  }
  std::string list;
  for (const std::string& object : drawn)
    list += (list.empty() ? "" : ",\n  ") + object;
  return R"({"name": ")" + name + R"(", "form": )" + std::to_string(form) + R"(, "width": )" + number(width) +
         R"(, "height": )" + number(height) + R"(,
 "layers": [{"name": "Rahmen", "show": true}, {"name": "Schriftfeld", "show": true},
            {"name": "Hilfslinien", "show": false}],
 "objects": [)" +
         list + "]}";
}

// A draft with one working sheet and four background sheets of `objects` each (A4 upright and across, A3,
// A2 by form number).
inline std::string draft(const std::string& prefix, int objects = minimalSheetObjects) {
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
                        prefix + " Rahmen " + std::to_string(size.form), objects);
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

// Of this process or another.
inline long residentKilobytes(const std::string& process = "self") {
  std::ifstream status("/proc/" + process + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// The processor time, user and system, of this process or another so far.
inline double processorSeconds(const std::string& process = "self") {
  std::ifstream stat("/proc/" + process + "/stat");
  std::string text;
  std::getline(stat, text);
  // The fields after the command, which is in parentheses and may hold spaces: utime and stime are the
  // 12th and 13th of them.
  std::istringstream fields(text.substr(text.rfind(')') + 1));
  std::string skipped;
  for (int field = 0; field < 11; ++field)
    fields >> skipped;
  double user = 0;
  double system = 0;
  fields >> user >> system;
  return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// While it lives, this thread and every process and thread it starts run on one core: the first of those
// this thread may use. Sorvane and EdgeSim take turns (one waits for the other's answer), so one core is
// all they use. On two, a round trip took 20 to 60 µs by where the system had placed each of them, which it
// changes now and then; on one, 20 µs steadily.
class OneCore {
 public:
  OneCore() {
    if (::sched_getaffinity(0, sizeof m_before, &m_before) != 0) throw std::runtime_error("no affinity");
    int core = 0;
    while (!CPU_ISSET(core, &m_before))
      ++core;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    if (::sched_setaffinity(0, sizeof one, &one) != 0) throw std::runtime_error("no affinity");
  }
  ~OneCore() { ::sched_setaffinity(0, sizeof m_before, &m_before); }
  OneCore(const OneCore&) = delete;
  OneCore& operator=(const OneCore&) = delete;

 private:
  cpu_set_t m_before;
};

// A world of its own: a temporary root with the configuration folder, the template, the drafts and
// EdgeSim's runtime folder.
class BenchWorld {
 public:
  // `drafts` drafts of the sizes `objectsOf` gives by their number (46 objects a sheet when not given),
  // and a template of `templateObjects` a sheet.
  explicit BenchWorld(int drafts, const std::function<int(int)>& objectsOf = {},
                      int templateObjects = minimalSheetObjects) {
    m_root = temporaryFolder("sorvane-bench-batch");
    fs::create_directories(m_root + "/run");
    fs::permissions(m_root + "/run", fs::perms::owner_all);
    enter();
    fs::create_directories(m_root + "/app");
    fs::copy(std::string(SORVANE_BIN_DIR) + "/Kavrel_V100", m_root + "/app/Kavrel_V100",
             fs::copy_options::recursive);
    write(m_root + "/Vorlagen/Neu.dft", draft("Neu", templateObjects));
    std::map<int, std::string> texts;  // by objects a sheet
    for (int index = 0; index < drafts; ++index) {
      const int objects = objectsOf ? objectsOf(index) : minimalSheetObjects;
      auto text = texts.find(objects);
      if (text == texts.end()) text = texts.emplace(objects, draft("Alt", objects)).first;
      const std::string file =
          m_root + "/Z/" + std::to_string(index / 100) + "/D" + std::to_string(index) + ".dft";
      write(file, text->second);
      m_drafts.push_back(file);
    }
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

  // The drafts as made; the first call keeps a copy of them (no run has changed them yet).
  void restoreDrafts() {
    const std::string pristine = m_root + "/Z.orig";
    if (!fs::exists(pristine)) {
      fs::copy(m_root + "/Z", pristine, fs::copy_options::recursive);
      return;
    }
    fs::remove_all(m_root + "/Z");
    fs::copy(pristine, m_root + "/Z", fs::copy_options::recursive);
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

  // SorvaneBatch in this process; on the fake clock the pauses of the exchange take no time (they are the
  // exchange's own, not what is measured here). No other process counts.
  enum class Pauses { Fake, Real };
  double batch(std::vector<std::string> arguments, std::ostream& errors, Pauses pauses = Pauses::Fake) {
    arguments.insert(arguments.end(),
                     {"--template", m_root + "/Vorlagen/Neu.dft", "--by-form", m_root + "/Z/*"});
    const CommandLine line = readCommandLine(arguments);
    enter();
    BatchEnvironment environment;
    environment.services = platform::createServices("Sorvane", edgesim::runtimeFolder);
    environment.services.processes = std::make_shared<platform::testing::FakeProcessService>();
    environment.services.settings = std::make_shared<platform::testing::MemorySettingsStore>();
    if (pauses == Pauses::Fake) environment.services.clock = std::make_shared<platform::testing::FakeClock>();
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
  // The EdgeSim this world started.
  pid_t serverProcess() const { return m_host->startedProcesses().at(0); }
  // The drafts by their number.
  const std::vector<std::string>& drafts() const { return m_drafts; }
  // The round trips to EdgeSim so far, of this world's connection.
  std::size_t roundTrips() const { return m_host->roundTrips(); }

 private:
  // This world's runtime folder for what starts from now on: the run's clipboard and EdgeSim's socket
  // are found through it, so that worlds alive side by side each keep to their own.
  void enter() const {
    setenv("XDG_RUNTIME_DIR", (m_root + "/run").c_str(), 1);
    setenv("EDGESIM_SOCKET", (m_root + "/run/EdgeSim/socket").c_str(), 1);
  }
  static void write(const std::string& file, const std::string& content) {
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }

  std::string m_root;
  std::vector<std::string> m_drafts;
  std::shared_ptr<edgesim::EdgeSimHost> m_host;
  solidedge::Variant m_application;
};

// Takes the time at the end of every line the progress writes, and the resident memory and processor time
// of this process (and of `other`, when given) at every `every`-th (reading the memory costs about as much as
// a round trip to EdgeSim, so doing it for every draft weighed on the time measured).
class SamplingStream : public std::streambuf {
 public:
  explicit SamplingStream(long every, std::string other = {}) : m_every(every), m_other(std::move(other)) {}

  std::vector<long> samples;               // resident kB at lines `every`, 2 `every`, ...
  std::vector<long> otherSamples;          // the same of the other process
  std::vector<double> processorSamples;    // processor seconds of both processes at those lines
  std::vector<Clock::time_point> moments;  // at the end of every line
  void clear() {
    samples.clear();
    otherSamples.clear();
    processorSamples.clear();
    moments.clear();
    m_lines = 0;
  }

 protected:
  int overflow(int c) override {
    if (c != '\n') return c;
    moments.push_back(Clock::now());
    if (++m_lines % m_every != 0) return c;
    samples.push_back(residentKilobytes());
    if (!m_other.empty()) otherSamples.push_back(residentKilobytes(m_other));
    processorSamples.push_back(processorSeconds() + (m_other.empty() ? 0 : processorSeconds(m_other)));
    return c;
  }

 private:
  long m_every;
  std::string m_other;
  long m_lines = 0;
};

}  // namespace sorvane_bench
