// Makes the pages that the browser test opens, in the folder given: a dry run and a run of the demo's
// drafts with their pictures (SorvaneBatch in this process against an EdgeSim process of its own), and a
// page of many generated drafts. Prints nothing on success; exits 1 with the reason otherwise.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "batch/BatchOptions.h"
#include "batch/BatchRun.h"
#include "edgesim/client/EdgeSimHost.h"
#include "edgesim/protocol/RuntimeFolder.h"
#include "platform/Factory.h"
#include "platform/testing/MemorySettingsStore.h"
#include "run/report/HtmlReport.h"
#include "tests/e2e/DescendantCensus.h"

namespace {

namespace fs = std::filesystem;

int runDemo(const fs::path& out, const std::vector<std::string>& extra) {
  std::vector<std::string> arguments = {"--template", (out / "demo/Vorlagen/Normal.dft").string(),
                                        "--by-form", (out / "demo/Zeichnungen").string() + "/*", "--quiet"};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  const CommandLine line = readCommandLine(arguments);
  if (!line.options) {
    std::cerr << line.errors;
    return 2;
  }
  BatchEnvironment environment;
  environment.services = platform::createServices("Sorvane", edgesim::runtimeFolder);
  environment.services.processes = std::make_shared<e2e::DescendantCensus>(environment.services.processes);
  environment.services.settings = std::make_shared<platform::testing::MemorySettingsStore>();
  edgesim::EdgeSimHostOptions options;
  options.socketPath = (out / "run/EdgeSim/socket").string();
  options.executable = SORVANE_BIN_DIR "/EdgeSim";
  auto host = std::make_shared<edgesim::EdgeSimHost>(options);
  environment.host = host;
  environment.applicationFolder = SORVANE_BIN_DIR;
  std::istringstream input;
  environment.input = &input;
  environment.errors = &std::cerr;
  const int status = runBatch(*line.options, environment);
  const std::vector<pid_t> started = host->startedProcesses();
  host.reset();
  for (const pid_t id : started)
    ::kill(id, SIGTERM);
  return status;
}

// Drafts of every status with a few sheets each; every tenth has pictures of the run's first draft.
void writeManyRows(const fs::path& page, int count) {
  const char* statuses[] = {"changed", "unchanged", "failed", "skipped", "planned"};
  HtmlReport report(page.string(), RunSummary{});
  for (int i = 0; i < count; ++i) {
    DraftRecord record;
    record.path = "/vault/Baureihe-" + std::to_string(i % 97) + "/Zeichnung-" + std::to_string(i) + ".dft";
    record.status = static_cast<DraftStatus>(i % 5);
    record.message = statuses[i % 5];
    record.seconds = 0.05 + (i % 13) * 0.01;
    for (int s = 0; s < 4; ++s) {
      SheetOutcome sheet;
      sheet.name = "Blatt " + std::to_string(s + 1);
      sheet.action = s == 3 ? SheetOutcome::Action::Unmatched : SheetOutcome::Action::Replaced;
      sheet.templateSheet = sheet.action == SheetOutcome::Action::Replaced ? "Rahmen A3" : "";
      record.sheets.push_back(sheet);
    }
    report.add(record);
  }
  RunSummary summary;
  summary.complete = true;
  report.finish(summary);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: report_page_fixture OUT\n";
    return 2;
  }
  const fs::path out = fs::absolute(argv[1]);
  fs::remove_all(out);
  fs::create_directories(out / "demo");
  fs::create_directories(out / "run");
  fs::copy(SORVANE_SOURCE_DIR "/demo/Vorlagen", out / "demo/Vorlagen", fs::copy_options::recursive);
  fs::copy(SORVANE_SOURCE_DIR "/demo/Zeichnungen", out / "demo/Zeichnungen", fs::copy_options::recursive);
  // Drafts that the runs refuse, so that the pages have drafts of several statuses.
  fs::copy_file(out / "demo/Zeichnungen/Welle.dft", out / "demo/Zeichnungen/Geschuetzt.dft");
  fs::permissions(out / "demo/Zeichnungen/Geschuetzt.dft", fs::perms::owner_read | fs::perms::group_read);
  std::ofstream(out / "demo/Zeichnungen/Kaputt.dft") << "{ not json";
  ::setenv("XDG_RUNTIME_DIR", (out / "run").c_str(), 1);
  ::setenv("EDGESIM_SOCKET", (out / "run/EdgeSim/socket").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (out / "config").c_str(), 1);
  // Refused and failed drafts end a run with status 1.
  if (runDemo(out, {"--dry-run", "--pictures", (out / "plan-pictures").string(), "--report",
                    (out / "plan.html").string()}) != 1 ||
      runDemo(out, {"--pictures", (out / "pictures").string(), "--report", (out / "run.html").string()}) !=
          1) {
    std::cerr << "the demo's runs failed\n";
    return 1;
  }
  writeManyRows(out / "many.html", 10000);
  return 0;
}
