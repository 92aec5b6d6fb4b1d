// End-to-end cases: each folder of cases/ holds the case settings, an optional sheet-name map and the
// expected outcome (the changed draft as `EdgeSim show` prints it, the log lines, the message boxes). The
// template and the draft come from the pool in fixtures/, named by the case file; a case that needs a file
// of its own keeps it in its folder as template.dft or draft.dft, which then takes the place of the pool's.
// SORVANE_REGENERATE_CASES=1 writes the expected files from what the run gives; read every regenerated file
// by hand before keeping it.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "ExchangeWorld.h"

namespace {

namespace fs = std::filesystem;

const std::string kCases = std::string(SORVANE_TEST_DATA) + "/cases";
const std::string kFixtures = std::string(SORVANE_TEST_DATA) + "/fixtures";

// directory_iterator gives its entries in no fixed order, so the names are sorted to keep the test
// order the same on each machine. Plain files beside the case folders are skipped.
std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kCases))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Splits at line feeds. A final line feed adds no empty last item, while an empty line in the
// middle is kept: "a\n\nb\n" gives "a", "" and "b". A carriage return would stay at the end of its
// line.
std::vector<std::string> lines(const std::string& content) {
  std::vector<std::string> result;
  std::istringstream in(content);
  for (std::string line; std::getline(in, line);)
    result.push_back(line);
  return result;
}

// Ends each item, also the last, with a line feed. No items give an empty string, which
// expectMatches() treats like an expected file that does not exist.
std::string joined(const std::vector<std::string>& items) {
  std::string result;
  for (const auto& item : items)
    result += item + "\n";
  return result;
}

// The settings of the `case` file: key=value lines.
//   template=<file of fixtures/>  draft=<file of fixtures/>  mode=form|name  run=batch|interactive
//   cpyCust=0|1  repCust=0|1  version=<text>  readonly=0|1 (the draft file) document=draft|template|missing
//   fault=<object>|<member>|<skip>|<times>|<code>|<description> result=true|false  saved=yes|no  open=yes|no
//   clipboard=empty  progress=<sheets of an interactive run>
//   runs=<how often a batch exchanges the draft; the result is the last run's>
struct CaseSettings {
  // A key given twice keeps its last value. Fault lines do not come here but into `faults`, so a
  // case can have several.
  std::map<std::string, std::string> values;
  std::vector<edgesim::FaultRule> faults;

  // Looks up with find() because the map's own [] would insert the key and cannot be used on a
  // const map. A missing key and an empty value both give "".
  std::string operator[](const std::string& key) const {
    auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
  }
  bool flag(const std::string& key) const { return (*this)[key] == "1" || (*this)[key] == "yes"; }
};

// Fields may be left out from the end: "Sheet|16384||1" gives skip 0, times 1 and leaves the
// rule's default failure. The description cannot hold a bar, since parts after the sixth are cut
// off.
edgesim::FaultRule parseFault(const std::string& text) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, '|');)
    parts.push_back(part);
  parts.resize(6);
  edgesim::FaultRule rule;
  rule.object = parts[0];
  rule.member = parts[1];
  rule.skip = parts[2].empty() ? 0 : std::stoi(parts[2]);
  rule.times = parts[3].empty() ? -1 : std::stoi(parts[3]);
  if (!parts[4].empty()) {
    // Base 0 accepts decimal and 0x notation. The code goes through a 64-bit integer because
    // 0x80004005 is 2147500037, too large for std::stoi; the cast turns it into -2147467259.
    rule.failure = solidedge::Failure(static_cast<std::int32_t>(std::stoll(parts[4], nullptr, 0)),
                                      parts[5].empty() ? "Injected failure" : parts[5]);
  }
  return rule;
}

CaseSettings readSettings(const std::string& path) {
  CaseSettings settings;
  for (const auto& line : lines(readFile(path))) {
    const auto equals = line.find('=');
    // Only the first equals sign separates key and value, so a value may contain more of them.
    // Blanks around either are kept.
    if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    if (key == "fault")
      settings.faults.push_back(parseFault(value));
    else
      settings.values[key] = value;
  }
  return settings;
}

SheetNameMap readMap(const std::string& path) {
  SheetNameMap map;
  for (const auto& line : lines(readFile(path))) {
    const auto bar = line.find('|');
    if (bar == std::string::npos) continue;
    map.push_back({line.substr(0, bar), line.substr(bar + 1)});
  }
  // The engine gets at least one entry: without a line holding a bar, the map is a single default
  // one, the same map the form-number tests of the engine pass.
  if (map.empty()) map.push_back({});
  return map;
}

// The case's own `role`.dft when it has one, else the file of the pool that its case file names.
std::string fixture(const std::string& source, const CaseSettings& settings, const std::string& role) {
  const std::string own = source + "/" + role + ".dft";
  if (fs::exists(own)) return own;
  if (settings[role].empty())
    ADD_FAILURE() << source << " has neither " << role << ".dft nor " << role << "=";
  return kFixtures + "/" + settings[role];
}

// A missing expected file stands for empty output. When regenerating, nothing is compared, and
// empty output creates no new file but does empty one that exists, so stale expectations do not
// survive.
void expectMatches(const std::string& expectedPath, const std::string& actual) {
  if (std::getenv("SORVANE_REGENERATE_CASES") != nullptr) {
    if (!actual.empty() || fs::exists(expectedPath)) writeFile(expectedPath, actual);
    return;
  }
  const std::string expected = fs::exists(expectedPath) ? readFile(expectedPath) : std::string();
  EXPECT_EQ(expected, actual) << "differs from " << expectedPath;
}

// Each case runs against an application that takes effect at once and against a busy one, whose commands
// take effect 300 ms late: the exchange waits for each effect, so both give the same.
struct CaseRun {
  std::string name;
  std::int32_t commandLatencyMilliseconds;
};

std::vector<CaseRun> caseRuns() {
  std::vector<CaseRun> runs;
  for (const std::int32_t latency : {0, 300}) {
    for (const std::string& name : caseNames())
      runs.push_back({name, latency});
  }
  return runs;
}

class ExchangeCase : public ::testing::TestWithParam<CaseRun> {};

TEST_P(ExchangeCase, GivesTheExpectedDraftAndLog) {
  const std::string source = kCases + "/" + GetParam().name;
  const CaseSettings settings = readSettings(source + "/case");
  const std::string version = settings["version"].empty() ? "224.00.00.000" : settings["version"];
  ExchangeWorld world(version, GetParam().commandLatencyMilliseconds);

  const std::string templatePath = world.folder.file("template.dft");
  const std::string draftPath = world.folder.file("draft.dft");
  fs::copy_file(fixture(source, settings, "template"), templatePath);
  fs::copy_file(fixture(source, settings, "draft"), draftPath);
  if (settings.flag("readonly")) ::chmod(draftPath.c_str(), 0444);
  const std::string templateBefore = readFile(templatePath);
  const std::string draftBefore = readFile(draftPath);

  const bool interactive = settings["run"] == "interactive";
  world.engine->setPerFormnummer(settings["mode"] == "form");
  world.engine->setCpyCust(settings.flag("cpyCust"));
  world.engine->setRepCust(settings.flag("repCust"));
  world.takeTemplate(templatePath);

  std::string document;
  if (interactive)
    world.open(draftPath);
  else if (settings["document"] == "template")
    document = templatePath;
  else if (settings["document"] == "missing")
    document = world.folder.file("missing.dft");
  else
    document = draftPath;
  for (const auto& fault : settings.faults)
    world.instance->failOn(fault);

  SheetNameMap map = readMap(source + "/map.txt");
  bool autoRun = !interactive;
  const int runs = settings["runs"].empty() ? 1 : std::stoi(settings["runs"]);
  bool result = false;
  for (int run = 0; run < runs; ++run)
    result = world.engine->ersetzeHintergrundblaetter(templatePath, map, autoRun, document);
  world.instance->clearFaults();

  EXPECT_EQ(settings["result"] == "true", result);
  EXPECT_EQ(templateBefore, readFile(templatePath)) << "the template file must never change";
  if (settings["saved"] == "no") {
    EXPECT_EQ(draftBefore, readFile(draftPath));
  }
  if (settings["saved"] == "yes") {
    EXPECT_NE(draftBefore, readFile(draftPath));
  }
  const auto names = world.instance->documentNames();
  const bool draftOpen = std::find(names.begin(), names.end(), draftPath) != names.end();
  if (!settings["open"].empty()) {
    EXPECT_EQ(settings.flag("open"), draftOpen);
  }
  if (settings["clipboard"] == "empty") {
    EXPECT_EQ("", world.platform.clipboard->read());
  }

  std::vector<std::string> boxes;
  for (const auto& shown : world.observer->messages) {
    EXPECT_EQ(RunObserver::Question::None, shown.question);
    boxes.push_back(shown.text);
  }
  if (!settings["progress"].empty()) {
    EXPECT_EQ(std::stoi(settings["progress"]), world.observer->toDo);
    EXPECT_EQ(world.observer->toDo, world.observer->done);
  }
  if (interactive && result) {
    EXPECT_EQ(draftBefore, readFile(draftPath)) << "an interactive run leaves the draft unsaved";
    if (!settings.flag("readonly")) world.instance->saveDocument(draftPath);
  }

  // A write-protected draft of an interactive run stays unsaved; the log tells what was changed.
  const std::string shown = world.withFolderPlaceholder(
      settings.flag("readonly") && interactive ? std::string() : edgesim::showFile(draftPath));
  expectMatches(source + "/expected.show", shown);
  expectMatches(source + "/expected.log", joined(world.logLines()));
  expectMatches(source + "/expected.boxes", joined(boxes));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExchangeCase, ::testing::ValuesIn(caseRuns()), [](const auto& info) {
  const CaseRun& run = info.param;
  return run.name + (run.commandLatencyMilliseconds == 0
                         ? std::string()
                         : "_latency" + std::to_string(run.commandLatencyMilliseconds));
});

}  // namespace
