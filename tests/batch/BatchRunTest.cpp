#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "batch/BatchOptions.h"
#include "batch/BatchRun.h"
#include "edgesim/client/Connection.h"
#include "edgesim/protocol/RuntimeFolder.h"
#include "platform/Factory.h"
#include "platform/testing/FakeProcessService.h"
#include "platform/testing/MemorySettingsStore.h"
#include "solidedge/automation/ObjectModelIds.h"
#include "tests/common/EdgeSimOptions.h"
#include "tests/common/RunClock.h"
#include "tests/common/WaitUntil.h"
#include "tests/e2e/DescendantCensus.h"
#include "tests/e2e/E2eWorld.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Plain substring search, case-sensitive; an empty `part` is found in any text.
bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The demo's template and drafts below the world's root, and SorvaneBatch run in this process against a
// real EdgeSim, with the world's configuration folder, runtime folder and settings.
class BatchWorld : public e2e::E2eWorld {
 protected:
  // Works on copies, because the tests change, protect and delete drafts and must not touch the
  // source tree.
  BatchWorld() {
    fs::copy(SORVANE_SOURCE_DIR "/demo/Vorlagen", path("Normal"), fs::copy_options::recursive);
    fs::copy(SORVANE_SOURCE_DIR "/demo/Zeichnungen", path("Z"), fs::copy_options::recursive);
  }
  ~BatchWorld() override {
    // The process ids are read before the host is released, since the list can only be had from
    // it. Without a host, when no run got past its command line, the list is empty and nothing is
    // killed.
    std::vector<pid_t> started = m_host ? m_host->startedProcesses() : std::vector<pid_t>{};
    m_host.reset();
    // Ends whatever the host started and its release left running, so that no EdgeSim outlives the
    // test. Killing an id whose process has already gone merely fails, and the result is ignored.
    for (pid_t id : started)
      ::kill(id, SIGKILL);
  }

  struct Result {
    int status = -1;
    std::string errors;
    std::string output;
  };

  // The batch's clock is the run clock (sorvane_tests::runClock) unless `realClock`: against an EdgeSim
  // whose commands take effect late, the waits must last.
  Result batch(const std::vector<std::string>& arguments,
               std::shared_ptr<platform::ProcessService> processes = nullptr, const std::string& edgeSim = {},
               bool realClock = false) {
    const CommandLine line = readCommandLine(arguments);
    if (!line.options) return {line.exitStatus, line.errors, line.output};
    BatchEnvironment environment;
    environment.services = platform::createServices("Sorvane", edgesim::runtimeFolder);
    environment.services.processes =
        processes ? processes : std::make_shared<e2e::DescendantCensus>(environment.services.processes);
    environment.services.settings = settings;
    if (!realClock) environment.services.clock = sorvane_tests::runClock();
    // A busy application fails its call after 2 s, so that a dialog left open fails a test quickly.
    m_host = std::make_shared<edgesim::EdgeSimHost>(
        edgesim::EdgeSimHostOptions{path("run/EdgeSim/socket"), edgeSim.empty() ? binary("EdgeSim") : edgeSim,
                                    startTimeout, sorvane_tests::edgeSimOptions(), std::chrono::seconds(2)});
    environment.host = m_host;
    environment.applicationProcessId = [host = m_host] {
      return static_cast<std::uint32_t>(host->serverProcessId());
    };
    environment.applicationFolder = applicationFolder;
    std::istringstream input(standardInput);
    std::ostringstream errors;
    std::ostringstream output;
    environment.input = &input;
    environment.output = &output;
    environment.errors = &errors;
    const int status = runBatch(*line.options, environment);
    return {status, errors.str(), output.str()};
  }

  // Every regular file below Z with its full path, including files that are no drafts by content.
  // Sorted, because directory iteration has no defined order.
  std::vector<std::string> drafts() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(path("Z")))
      if (entry.is_regular_file()) found.push_back(entry.path().string());
    std::sort(found.begin(), found.end());
    return found;
  }

  // Bytes and modification time of every file below Z.
  std::map<std::string, std::pair<std::string, fs::file_time_type>> snapshot() const {
    // Two snapshots compare equal only if the same files exist with the same bytes and times, so a
    // rewrite with identical content still shows up.
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    for (const std::string& file : drafts())
      files[file] = {readFile(file), fs::last_write_time(file)};
    return files;
  }

  // Per path, the drafts of a JSON report.
  static std::map<std::string, json> draftsOf(const std::string& report) {
    // Keyed by path for lookup. A map would silently swallow a second entry for the same path,
    // which is why the count is checked before each insertion.
    std::map<std::string, json> byPath;
    const json parsed = json::parse(readFile(report));
    for (const json& draft : parsed["drafts"]) {
      EXPECT_EQ(byPath.count(draft["path"]), 0u) << draft["path"] << " reported twice";
      byPath[draft["path"]] = draft;
    }
    return byPath;
  }

  // Drafts that no exchange may take: write-protected, not a draft, not readable as one.
  void addDraftsToRefuse() {
    // `copy_file` refuses an existing target, so this may run only once on a given Z; a second
    // call needs the folder restored first.
    fs::copy_file(path("Z/Welle.dft"), path("Z/Geschuetzt.dft"));
    chmod(path("Z/Geschuetzt.dft").c_str(), 0444);
    std::string part = readFile(path("Z/Welle.dft"));
    // The search text is nine characters long, the same as its replacement, so only the digit
    // changes: the file stays valid JSON but has another type. If the text were not found,
    // `replace` would throw and the test would stop here.
    part.replace(part.find("\"type\": 2"), 9, "\"type\": 1");
    writeFile("Z/Teil.dft", part);
    writeFile("Z/Kaputt.dft", "{ not json");
  }

  void writeSheetNameMap() {
    // The rows cover the special shapes of a map: two old names for one sheet (Sonderformat), a
    // row without a right side, a target called Fehlt and a row without a left side. The [Folder]
    // section then names the drafts.
    writeIni(
        "[Sheetnames]\nA3-Rahmen-alt | Rahmen A3\nA4-alt hoch | Rahmen A4 hoch\nSonder-alt | Sonderformat\n"
        "Sonder-schmal | Sonderformat\nAltes Format |\nA2-Rahmen-alt | Fehlt\n| Rahmen A0\n\n[Folder]\n" +
        path("Z") + "/*\n");
  }

  std::string templ() const { return path("Normal/Normal.dft"); }

  // The round trips to EdgeSim of the last batch.
  std::size_t roundTrips() const { return m_host ? m_host->roundTrips() : 0; }

  // Changes a draft below the root as JSON.
  void editDraft(const std::string& relative, const std::function<void(json&)>& edit) {
    json draft = json::parse(readFile(path(relative)));
    edit(draft);
    writeFile(relative, draft.dump(2));
  }
  static json& propertySet(json& draft, const std::string& name) {
    for (json& set : draft["properties"])
      if (set["name"] == name) return set["properties"];
    throw std::runtime_error("no property set " + name);
  }

  std::shared_ptr<platform::testing::MemorySettingsStore> settings =
      std::make_shared<platform::testing::MemorySettingsStore>();
  std::string standardInput;
  std::chrono::milliseconds startTimeout = std::chrono::seconds(30);

 private:
  std::shared_ptr<edgesim::EdgeSimHost> m_host;
};

TEST_F(BatchWorld, ChangesTheSameDraftsAndWritesTheSameLogAsTheWindowsBatch) {
  // The batch call below gives no path, so both runs take their drafts from this section.
  writeIni("[Folder]\n" + path("Z") + "/*\n");
  // Set aside before the window run changes Z, so that the batch starts from the same drafts.
  fs::copy(path("Z"), path("Z.orig"), fs::copy_options::recursive);
  startEdgeSim();
  startWindow();
  window->setText("frmPath", path("Normal/"));
  window->setText("frmNormal", "Normal.dft");
  window->click("cmdAuto");
  ASSERT_EQ(messageLine(), "End of Run") << logText();
  // Log and drafts are kept in memory now, because the folder is replaced below and the batch run
  // then works on the same places.
  const std::string windowLog = logText();
  const auto windowDrafts = snapshot();
  form.reset();

  fs::remove_all(path("Z"));
  fs::copy(path("Z.orig"), path("Z"), fs::copy_options::recursive);
  const Result result = batch({"--template", templ(), "--by-form"});
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(logText(), windowLog);
  // Only the bytes are compared; the modification times of two separate runs differ. `at` throws
  // if a file appears that the window run did not have.
  for (const auto& [file, content] : snapshot())
    EXPECT_EQ(content.first, windowDrafts.at(file).first) << file;
  EXPECT_TRUE(server->running()) << "an EdgeSim that ran before keeps running";
}

// EdgeSim opens a modal dialog at every open (the template's first) and save while alerts are shown: the
// run finishes every draft because it switches them off, and puts the application's earlier settings back
// at its end.
TEST_F(BatchWorld, AnUnattendedRunSwitchesPromptsOffAndPutsTheEarlierSettingsBack) {
  const std::string open = "Documents:" + std::to_string(solidedge::ids::documents::Open);
  startEdgeSim({}, {"--dialog-on", open, "--dialog-on", "Documents:Open", "--dialog-on", "Document:Save"});
  auto user = edgesim::client::Connection::open(path("run/EdgeSim/socket"));
  solidedge::Variant application(user->application());
  application.put("ScreenUpdating", false);
  const std::size_t total = drafts().size();

  const Result result =
      batch({"--template", templ(), "--by-form", "--report", path("report.json"), path("Z/*")});
  EXPECT_EQ(result.status, 0) << result.errors;
  const auto reported = draftsOf(path("report.json"));
  EXPECT_EQ(reported.size(), total);
  for (const auto& [file, draft] : reported)
    EXPECT_TRUE(draft["status"] == "changed" || draft["status"] == "unchanged") << file << ": " << draft;
  EXPECT_FALSE(application.get("ScreenUpdating").asBool()) << "the earlier value, not the samples' fixed one";
  EXPECT_FALSE(application.get("DelayCompute").asBool());
  EXPECT_TRUE(application.get("DisplayAlerts").asBool());
  EXPECT_FALSE(user->command("answer").asBool()) << "no dialog was opened";

  const Result dryRun = batch({"--dry-run", "--template", templ(), "--by-form", path("Z/*")});
  EXPECT_EQ(dryRun.status, 0) << dryRun.errors;
  EXPECT_FALSE(user->command("answer").asBool());
}

// Plans, runs for real and compares the two reports draft by draft, once for each way of
// exchanging and of treating custom blocks.
TEST_F(BatchWorld, DryRunPlansWhatTheRunThenDoesAndChangesNothing) {
  struct Case {
    std::vector<std::string> options;
  };
  const std::vector<Case> cases = {{{"--by-form", "--copy-custom", "skip"}},
                                   {{"--by-name", "--copy-custom", "replace"}}};
  // Copied before the drafts to refuse are added, so that restoring Z and calling
  // `addDraftsToRefuse` again does not meet files already there.
  fs::copy(path("Z"), path("Z.orig"), fs::copy_options::recursive);
  addDraftsToRefuse();
  writeSheetNameMap();
  startEdgeSim();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.options.front());
    // The template is named among the drafts on purpose: the run has to recognise it and report it
    // as skipped rather than exchange it with itself.
    std::vector<std::string> common = {"--template", templ(), path("Z") + "/*", templ()};
    common.insert(common.end(), test.options.begin(), test.options.end());
    const auto before = snapshot();
    const std::string logBefore = logText();
    std::vector<std::string> dry = common;
    dry.insert(dry.end(), {"--dry-run", "--report", path("plan.json")});
    const Result planned = batch(dry);
    EXPECT_EQ(planned.status, 1) << planned.errors;  // refused drafts
    EXPECT_EQ(snapshot(), before) << "the dry run changed a file or its time";
    EXPECT_EQ(logText(), logBefore) << "the dry run wrote the log";

    // Both runs start from `common`, so they differ only in `--dry-run` and the report file.
    std::vector<std::string> real = common;
    real.insert(real.end(), {"--report", path("run.json")});
    const Result ran = batch(real);
    EXPECT_EQ(ran.status, 1) << ran.errors;

    const auto plan = draftsOf(path("plan.json"));
    const auto done = draftsOf(path("run.json"));
    // The template lies outside Z and is therefore not in `drafts()`, hence one more entry. An
    // assertion, because the loop below looks up each planned path in the other report.
    ASSERT_EQ(plan.size(), drafts().size() + 1) << "every draft and the template";
    ASSERT_EQ(done.size(), plan.size());
    std::set<std::string> statuses;
    for (const auto& [file, step] : plan) {
      SCOPED_TRACE(file);
      const json& result = done.at(file);
      statuses.insert(result["status"]);
      // The details must agree whatever the status: a plan that names other sheets, blocks or
      // properties than the run handles is wrong even if the outcome matches.
      EXPECT_EQ(step["sheets"], result["sheets"]);
      EXPECT_EQ(step["blocks"], result["blocks"]);
      EXPECT_EQ(step["properties"], result["properties"]);
      if (step["status"] == "planned") {
        // "planned" has two counterparts in the real run, told apart by the message. Any other
        // status, such as skipped or failed, must come out the same in both reports.
        EXPECT_EQ(result["status"], step["message"] == "nothing would change" ? "unchanged" : "changed");
      } else {
        EXPECT_EQ(step["status"], result["status"]);
        EXPECT_EQ(step["message"], result["message"]) << "refused alike";
      }
    }
    // Compared as an exact set: each of the three outcomes has to occur, and no draft may end as
    // "unchanged", so every planned draft really had something to exchange.
    EXPECT_EQ(statuses, (std::set<std::string>{"changed", "skipped", "failed"}));
    EXPECT_EQ(done.at(templ())["message"], "the template itself");
    EXPECT_EQ(done.at(path("Z/Geschuetzt.dft"))["message"], "write-protected");
    EXPECT_EQ(done.at(path("Z/Teil.dft"))["message"], "not a draft");
    EXPECT_EQ(done.at(path("Z/Kaputt.dft"))["status"], "failed");

    // The next case starts from the drafts as they were.
    fs::remove_all(path("Z"));
    fs::copy(path("Z.orig"), path("Z"), fs::copy_options::recursive);
    addDraftsToRefuse();
  }
}

// A delete or paste number that the application does not know as a draft command does nothing there:
// every draft fails unsaved, its sheet and the command named, and none is saved with an emptied sheet.
TEST_F(BatchWorld, ACommandNumberWithoutEffectFromTheIniFailsEveryDraftUnsaved) {
  const struct {
    const char* line;
    const char* named;
  } rows[] = {{"Paste=11099", "No effect of the paste command 11099 within 1 s"},
              {"Delete=40212", "No effect of the delete command 40212 within 1 s"}};
  const auto before = snapshot();
  startEdgeSim();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    writeIni(std::string("[Commands]\nEffectWait=1\n") + row.line + "\n");
    const Result result =
        batch({"--template", templ(), "--by-form", "--report", path("run.json"), path("Z") + "/*"});
    EXPECT_EQ(result.status, 1) << result.errors;
    EXPECT_EQ(snapshot(), before) << "a draft was saved";
    const auto reported = draftsOf(path("run.json"));
    EXPECT_EQ(reported.size(), drafts().size());
    for (const auto& [file, draft] : reported) {
      SCOPED_TRACE(file);
      EXPECT_EQ(draft["status"], "failed");
      EXPECT_TRUE(contains(draft["message"], row.named)) << draft["message"];
      EXPECT_TRUE(std::string(draft["message"]).ends_with("]")) << "the sheet is named: " << draft["message"];
    }
    EXPECT_TRUE(contains(logText(), row.named));
  }
}

TEST_F(BatchWorld, AWrongCommandsLineStopsTheRunBeforeAnyDraftNamingTheLine) {
  writeIni("[Commands]\nPaste=57637\nDelete = zehn\n");
  const auto before = snapshot();
  const Result result = batch({"--template", templ(), "--by-form", path("Z") + "/*"});
  EXPECT_EQ(result.status, 3) << result.errors;
  EXPECT_TRUE(contains(
      result.errors,
      languageText("modMain.invCommand", {"Delete=zehn", applicationFolder + "/Kavrel_V100/Sorvane.ini"})))
      << result.errors;
  EXPECT_EQ(snapshot(), before);
}

// Without pauses the batch waits for each effect of an application whose commands take effect late, and
// gives every draft byte for byte as a run with the usual pauses does.
TEST_F(BatchWorld, NoPauseAgainstALateApplicationGivesTheDraftsOfTheUsualPause) {
  fs::copy(path("Z"), path("Z.orig"), fs::copy_options::recursive);
  startEdgeSim();
  const Result usual = batch({"--template", templ(), "--by-form", path("Z") + "/*"});
  ASSERT_EQ(usual.status, 0) << usual.errors;
  const auto withPauses = snapshot();
  edgeSim({"quit"});
  ASSERT_TRUE(server->waitForExit(std::chrono::seconds(10)));

  fs::remove_all(path("Z"));
  fs::copy(path("Z.orig"), path("Z"), fs::copy_options::recursive);
  startEdgeSim({}, {"--command-latency", "20"});
  const Result fast =
      batch({"--template", templ(), "--by-form", "--pause", "0", path("Z") + "/*"}, nullptr, {}, true);
  ASSERT_EQ(fast.status, 0) << fast.errors;
  const auto withoutPauses = snapshot();
  ASSERT_EQ(withoutPauses.size(), withPauses.size());
  for (const auto& [file, content] : withPauses) {
    SCOPED_TRACE(file);
    EXPECT_NE(content.first, readFile(path("Z.orig") + file.substr(path("Z").size()))) << "changed";
    EXPECT_EQ(withoutPauses.at(file).first, content.first);
  }
}

// Reads the CSV report with a simple split and checks each row against the bytes on disk, so the
// report cannot claim a change that did not happen or hide one that did.
TEST_F(BatchWorld, CsvReportParsesBackAndAgreesWithTheDrafts) {
  addDraftsToRefuse();
  const auto before = snapshot();
  startEdgeSim();
  const Result result =
      batch({"--template", templ(), "--by-form", "--report", path("run.csv"), path("Z") + "/*"});
  EXPECT_EQ(result.status, 1) << result.errors;
  std::istringstream lines(readFile(path("run.csv")));
  std::string line;
  std::getline(lines, line);
  // `getline` removes the line feed but leaves the carriage return, which shows that rows end in
  // CRLF.
  EXPECT_EQ(
      line,
      "path,status,replaced,inserted,unmatched,blocks_deleted,properties_copied,code,message,seconds\r");
  std::map<std::string, std::vector<std::string>> rows;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    // Cuts off the carriage return, then splits at commas without regard to quotes. An empty field
    // between two commas is kept, so the column numbers hold: 1 is the status, 4 unmatched, 7 the
    // code, 9 the seconds.
    std::istringstream cells(line.substr(0, line.size() - 1));
    for (std::string cell; std::getline(cells, cell, ',');)
      fields.push_back(cell);
    rows[fields.at(0)] = fields;
  }
  // Rows are keyed by path, so a missing draft or one listed twice in place of another makes the
  // sizes differ.
  ASSERT_EQ(rows.size(), drafts().size());
  for (const auto& [file, fields] : rows) {
    SCOPED_TRACE(file);
    const bool changed = fields[1] == "changed";
    // Checks both directions: a row marked changed must have other bytes than before, and any
    // other row the same bytes.
    EXPECT_EQ(readFile(file) != before.at(file).first, changed) << "changed exactly the drafts it reports";
    if (changed) {
      EXPECT_TRUE(contains(edgeSim({"show", file}).output, "Normal.dft"));
    }
  }
  // Two sheets replaced and two blocks deleted, with no code and no message. The seconds vary from
  // run to run, so that field is compared with itself.
  EXPECT_EQ(rows.at(path("Z/Flansch.dft")),
            (std::vector<std::string>{path("Z/Flansch.dft"), "changed", "2", "0", "0", "2", "0", "0", "",
                                      rows.at(path("Z/Flansch.dft"))[9]}));
  EXPECT_EQ(rows.at(path("Z/Baugruppe/Deckel.dft"))[4], "1") << "its sheet of form number 3 found no match";
  EXPECT_EQ(rows.at(path("Z/Geschuetzt.dft"))[1], "skipped");
  EXPECT_EQ(rows.at(path("Z/Kaputt.dft"))[1], "failed");
  EXPECT_NE(rows.at(path("Z/Kaputt.dft"))[7], "0") << "the failure's code";
}

TEST_F(BatchWorld, ShardsTakeEveryDraftExactlyOnce) {
  for (int index = 0; index < 24; ++index)
    fs::copy_file(path("Z/Welle.dft"), path("Z/Baugruppe/Kopie" + std::to_string(index) + ".dft"));
  startEdgeSim();
  // With filters, each part reports the drafts of its own that they pass over.
  for (const std::vector<std::string>& filters :
       {std::vector<std::string>{},
        std::vector<std::string>{"--exclude", "*/Kopie1*", "--where", "Title=W*"}}) {
    SCOPED_TRACE(filters.empty() ? "no filter" : "filters");
    std::map<std::string, int> taken;
    std::size_t skipped = 0;
    for (const std::string shard : {"1/3", "2/3", "3/3"}) {
      const std::string report = path("shard" + shard.substr(0, 1) + ".json");
      std::vector<std::string> arguments = {"--template", templ(),    "--dry-run", "--shard",
                                            shard,        "--report", report,      path("Z") + "/*"};
      arguments.insert(arguments.end(), filters.begin(), filters.end());
      const Result result = batch(arguments);
      EXPECT_EQ(result.status, 0) << result.errors;
      const auto part = draftsOf(report);
      EXPECT_FALSE(part.empty()) << shard;
      for (const auto& [file, draft] : part) {
        ++taken[file];
        skipped += draft["status"] == "skipped";
      }
    }
    EXPECT_EQ(taken.size(), drafts().size());
    for (const auto& [file, count] : taken)
      EXPECT_EQ(count, 1) << file;
    EXPECT_EQ(skipped, filters.empty() ? 0u : 4u + 11u) << "the other four drafts and Kopie1, Kopie10 to 19";
  }
}

// A folder link back to the tree's root, and a draft named by itself through it: every file is taken
// once, by the first path that reaches it (the one named by itself before the tree's), and the paths
// passed over are named by the shard that takes their file.
TEST_F(BatchWorld, ShardsTakeEveryFileExactlyOnceByOnePath) {
  for (int index = 0; index < 24; ++index)
    fs::copy_file(path("Z/Welle.dft"), path("Z/Baugruppe/Kopie" + std::to_string(index) + ".dft"));
  fs::create_directory_symlink(path("Z"), path("Z/Baugruppe/loop"));
  startEdgeSim();
  std::map<std::string, int> taken;
  std::map<std::string, std::string> passedOver;
  for (const std::string shard : {"1/3", "2/3", "3/3"}) {
    const std::string report = path("shard" + shard.substr(0, 1) + ".json");
    const Result result = batch({"--template", templ(), "--dry-run", "--shard", shard, "--report", report,
                                 path("Z/Baugruppe/loop/Welle.dft"), path("Z") + "/*"});
    EXPECT_EQ(result.status, 0) << result.errors;
    const auto part = draftsOf(report);
    EXPECT_FALSE(part.empty()) << shard;
    for (const auto& [file, draft] : part) {
      if (draft["status"] == "planned") {
        ++taken[fs::canonical(file)];
        continue;
      }
      EXPECT_EQ(draft["status"], "skipped") << file;
      const std::string message = draft["message"];
      const std::string takenPath = message.substr(std::string("the same file as ").size());
      EXPECT_EQ(part.at(takenPath)["status"], "planned") << file << ": " << message;
      EXPECT_EQ(fs::canonical(file), fs::canonical(takenPath));
      EXPECT_TRUE(passedOver.emplace(file, takenPath).second) << file << " passed over twice";
      EXPECT_TRUE(contains(result.errors, "passed over " + file + ": " + message)) << result.errors;
    }
  }
  EXPECT_EQ(taken.size(), drafts().size());
  for (const auto& [file, count] : taken)
    EXPECT_EQ(count, 1) << file;
  EXPECT_EQ(passedOver.at(path("Z/Welle.dft")), path("Z/Baugruppe/loop/Welle.dft"));
  EXPECT_EQ(passedOver.at(path("Z/Baugruppe/loop/Flansch.dft")), path("Z/Flansch.dft"));
  EXPECT_EQ(passedOver.size(), 3u) << "Welle, Flansch and Sonderteil by a second path";
}

TEST_F(BatchWorld, WhatKeepsTheRunFromStartingGivesItsStatusAndAClearMessage) {
  fs::create_directories(path("Leer"));
  writeFile("liste.txt", path("Z/Welle.dft") + "\n");
  auto otherSorvane = std::make_shared<platform::testing::FakeProcessService>();
  otherSorvane->add("Sorvane_V100");
  otherSorvane->add("SorvaneBatch");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string message;
    std::shared_ptr<platform::ProcessService> processes = nullptr;
    std::string edgeSim = {};
  };
  const std::string welle = path("Z/Welle.dft");
  // A run that does not start leaves an earlier report alone, and writes no journal.
  const std::string earlier = path("earlier.json");
  writeFile("earlier.json", "the report of an earlier run");
  writeFile("Z/r.json", "{}");
  const auto before = snapshot();
  const std::vector<Case> cases = {
      {{"--template", path("Normal/Fehlt.dft"), welle}, 3, "no template"},
      {{"--template", templ(), path("Nirgends")}, 2, "no such file or folder: " + path("Nirgends")},
      {{"--template", templ(), "--list", path("Z")}, 2, "--list: " + path("Z")},
      {{"--template", templ(), "--list", path("fehlt.txt")}, 2, "--list: " + path("fehlt.txt")},
      {{"--template", templ(), path("Leer")}, 3, "no draft files"},
      {{"--template", templ(), "--lang", "xx_XX", welle}, 2, "--lang"},
      {{"--template", templ(), "--config", path("nichts"), welle}, 3, "no configuration"},
      {{"--template", templ(), welle}, 3, languageText("modMain.Run"), otherSorvane},
      {{"--template", templ(), "--report", earlier, welle},
       3,
       "Error during init of clsSolidEdgeDraft",
       nullptr,
       path("kein/EdgeSim")},
      {{"--template", templ(), "--report", earlier, "--dry-run", welle},
       3,
       "Error during init",
       nullptr,
       path("kein/EdgeSim")},
      // A pictures folder is made only once the run has started; one that can never be made stops it.
      {{"--template", templ(), "--pictures", path("j"), "--dry-run", welle},
       3,
       "Error during init",
       nullptr,
       path("kein/EdgeSim")},
      {{"--template", templ(), "--pictures", earlier, welle}, 3, "--pictures: " + earlier + " is a file"},
      {{"--template", templ(), "--pictures", path("kein/Bilder"), welle},
       3,
       "there is no folder " + path("kein")},
      {{"--template", templ(), "--report", path("kein/r.csv"), welle}, 3, path("kein/r.csv")},
      // The run's own files apart from each other and from its drafts and folders.
      {{"--template", templ(), "--journal", path("r.json"), "--report", path("./r.json"), welle},
       2,
       "--report and --journal name the same file: " + path("r.json")},
      {{"--template", templ(), "--journal", path("j"), "--report", earlier, "--backup", path("Z"),
        path("Z/*")},
       2,
       "--backup: " + path("Z") + " is a draft or folder of the run"},
      {{"--template", templ(), "--journal", welle, "--report", earlier, path("Z")},
       2,
       "--journal: " + welle + " is a draft of the run"},
      {{"--template", templ(), "--journal", path("j"), "--report", path("Z/r.json"), path("Z/r.json"), welle},
       2,
       "--report: " + path("Z/r.json") + " is a draft or folder of the run"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.arguments.back());
    const Result result = batch(test.arguments, test.processes, test.edgeSim);
    EXPECT_EQ(result.status, test.status) << result.errors;
    EXPECT_TRUE(contains(result.errors, "SorvaneBatch: ")) << result.errors;
    EXPECT_TRUE(contains(result.errors, test.message)) << result.errors;
    EXPECT_EQ(readFile(earlier), "the report of an earlier run");
    EXPECT_FALSE(fs::exists(path("j")));
    EXPECT_EQ(snapshot(), before);
  }
  EXPECT_FALSE(edgeSimAnswers()) << "no run got as far as starting EdgeSim and leaving it";
}

// An application that starts but never answers: each of the two starts is bounded and ended, the message
// says what failed, and the report of an earlier run is left as it was.
TEST_F(BatchWorld, AnApplicationThatStartsButNeverAnswersIsEndedAndNamedAndTheReportKept) {
  writeFile("silent", "#!/bin/sh\necho $$ >> " + path("silent.pids") + "\nexec sleep 60\n");
  fs::permissions(path("silent"), fs::perms::owner_all);
  writeFile("plan.csv", "an earlier report\n");
  startTimeout = std::chrono::milliseconds(1000);
  for (const std::vector<std::string>& run :
       {std::vector<std::string>{"--dry-run", "--report", path("plan.csv")},
        {"--report", path("plan.csv")}}) {
    std::vector<std::string> arguments = run;
    arguments.insert(arguments.end(), {"--template", templ(), "--by-form", path("Z/*")});
    const auto begin = std::chrono::steady_clock::now();
    const Result result = batch(arguments, nullptr, path("silent"));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
    EXPECT_EQ(result.status, batchExit::cannotStart) << result.errors;
    EXPECT_TRUE(contains(result.errors,
                         "Error during init of clsSolidEdgeDraft: -2146959355 / Solid Edge was "
                         "started but does not answer (0x80080005"))
        << result.errors;
    EXPECT_EQ(readFile(path("plan.csv")), "an earlier report\n");
  }
  std::istringstream pids(readFile(path("silent.pids")));
  int starts = 0;
  for (pid_t id = 0; pids >> id; ++starts)
    EXPECT_NE(::kill(id, 0), 0) << "started and left running: " << id;
  EXPECT_EQ(starts, 4) << "each run starts twice";
}

// The check reads and looks up every member a run uses, runs the copy, delete and paste sequence on a
// scratch copy of the template and leaves nothing behind: the template as it was and closed, no scratch
// file. A member that the application fails, or a command without effect, is named, and the status says
// so.
TEST_F(BatchWorld, CheckApplicationPassesAndNamesAMemberTheApplicationLacks) {
  const std::string templateBytes = readFile(templ());
  startEdgeSim({}, {"--command-latency", "300"});  // the effects come late, as a busy application's do
  const Result passed = batch({"--check-application", "--template", templ()}, nullptr, {}, true);
  EXPECT_EQ(passed.status, batchExit::done) << passed.output << passed.errors;
  for (const char* row : {"Sheet.SheetSetup", "Sheet.SectionType", "Sheet.CopyEMFToClipboard",
                          "WorkingSheet.Background", "Sections.BackgroundSection", "SelectSet.AddAll",
                          "DrawingObject 0x777A6860.Text", "paste command 57637"})
    EXPECT_TRUE(contains(passed.output, row)) << row << "\n" << passed.output;
  EXPECT_TRUE(contains(passed.output, "OK: everything a run needs works.")) << passed.output;
  EXPECT_EQ(readFile(templ()), templateBytes);
  EXPECT_EQ(edgeSim({"list"}).output, "") << "the template and the scratch copy are closed";
  for (const auto& entry : fs::directory_iterator(path("run")))
    EXPECT_FALSE(entry.path().filename().string().starts_with("Sorvane-check-")) << entry.path();
  edgeSim({"quit"});
  ASSERT_TRUE(e2e::waitUntil([&] { return !server->running(); }));

  startEdgeSim({}, {"--fail", "SheetSetup:FormNumber", "--fail", "Sheet:Background", "--fail",
                    "Application:StartCommand:1"});
  const Result failed = batch({"--check-application", "--template", templ()});
  EXPECT_EQ(failed.status, batchExit::draftsFailed) << failed.output << failed.errors;
  EXPECT_TRUE(
      contains(failed.output, "FAILS: WorkingSheet.Background, SheetSetup.FormNumber, copy command 57634"))
      << failed.output;
  EXPECT_EQ(readFile(templ()), templateBytes);
  edgeSim({"quit"});
  ASSERT_TRUE(e2e::waitUntil([&] { return !server->running(); }));

  // A paste number that the application does not know: the command is accepted and does nothing.
  writeIni("[Commands]\nPaste=11099\nEffectWait=1\n");
  startEdgeSim();
  const Result unpasted = batch({"--check-application", "--template", templ()}, nullptr, {}, true);
  EXPECT_EQ(unpasted.status, batchExit::draftsFailed) << unpasted.output << unpasted.errors;
  EXPECT_TRUE(contains(unpasted.output, "FAILS: paste command 11099")) << unpasted.output;
  EXPECT_EQ(edgeSim({"list"}).output, "") << "the scratch copy is closed all the same";
  for (const auto& entry : fs::directory_iterator(path("run")))
    EXPECT_FALSE(entry.path().filename().string().starts_with("Sorvane-check-")) << entry.path();
}

// A list file saved with a byte-order mark names its first draft as well.
// The dry run takes the background section by its member, and as the second section where the application
// has no such member: the plan is the same.
TEST_F(BatchWorld, DryRunFindsTheBackgroundSectionByItsMemberOrAsItsItem) {
  std::map<std::string, json> planned;
  for (const char* fault : {"Sections:Item", "Sections:BackgroundSection:0:-1:0x80020003"}) {
    SCOPED_TRACE(fault);
    std::vector<std::string> argv = {binary("EdgeSim"), "serve", "--fail", fault};
    const std::vector<std::string> options = sorvane_tests::edgeSimOptions();
    argv.insert(argv.end(), options.begin(), options.end());
    server = std::make_unique<e2e::ChildProcess>(argv, path("edgesim.out"));
    ASSERT_TRUE(sorvane_tests::waitUntil([&] { return edgeSimAnswers() || !server->running(); }));
    ASSERT_TRUE(server->running()) << readFile(path("edgesim.out"));
    const Result result = batch(
        {"--template", templ(), "--by-form", "--dry-run", "--report", path("plan.json"), path("Z") + "/*"});
    EXPECT_EQ(result.status, 0) << result.errors;
    std::map<std::string, json> plan;
    for (const auto& [file, draft] : draftsOf(path("plan.json")))
      plan[file] = json{{"status", draft["status"]}, {"sheets", draft["sheets"]}};
    EXPECT_EQ(plan.at(path("Z/Welle.dft"))["sheets"][0]["reason"], "form number 31");
    if (!planned.empty()) {
      EXPECT_EQ(plan, planned);
    }
    planned = plan;
    server->terminate();
    server.reset();
  }
}

// A draft that is the template by another path (a link) is refused as the template, and the template stays
// open for the drafts after it.
TEST_F(BatchWorld, DryRunRefusesTheTemplateByAnyPathToIt) {
  fs::create_symlink(templ(), path("Z/Vorlage.dft"));
  startEdgeSim();
  const Result result = batch({"--template", templ(), "--by-form", "--dry-run", "--report", path("plan.json"),
                               path("Z/Vorlage.dft"), path("Z/Welle.dft")});
  EXPECT_EQ(result.status, 1) << result.errors;
  const auto plan = draftsOf(path("plan.json"));
  EXPECT_EQ(plan.at(path("Z/Vorlage.dft"))["message"], "the template itself");
  EXPECT_EQ(plan.at(path("Z/Welle.dft"))["status"], "planned");
  EXPECT_EQ(plan.at(path("Z/Welle.dft"))["sheets"][0]["reason"], "form number 31");
}

// Each draft is closed in the exchange that opens the next, the last one after it: one exchange a draft,
// and at the end only the draft that the user had open is open.
TEST_F(BatchWorld, DryRunTakesOneExchangeADraftAndClosesEveryDraftButTheUsersOwn) {
  startEdgeSim();
  const std::string own = path("Z/Welle.dft");
  ASSERT_EQ(edgeSim({"open", own}).exitCode, 0);
  const std::vector<std::string> common = {"--template", templ(), "--by-form", "--dry-run"};
  std::vector<std::string> one = common;
  one.push_back(path("Z/Flansch.dft"));
  ASSERT_EQ(batch(one).status, 0);
  const std::size_t forOne = roundTrips();
  std::vector<std::string> all = common;
  all.push_back(path("Z") + "/*");
  const Result planned = batch(all);
  EXPECT_EQ(planned.status, 0) << planned.errors;
  EXPECT_EQ(roundTrips() - forOne, drafts().size() - 1);
  EXPECT_EQ(edgeSim({"list"}).output, own + "\n");
}

TEST_F(BatchWorld, ListFileAndStandardInputAddPathsAndTheStoredSettingsFillTheGaps) {
  settings->save("Sorvane", "PathAndTemplate", "LastPath", path("Normal"));
  settings->save("Sorvane", "PathAndTemplate", "NormalTemplate", "Normal.dft");
  settings->save("Sorvane", "PathAndTemplate", "ExchangeBy", "1");
  writeFile("liste.txt", "\xEF\xBB\xBF  " + path("Z/Welle.dft") + "  \r\n\r\n" + path("Z/Baugruppe") + "\n");
  standardInput = path("Z/Flansch.dft") + "\n";
  startEdgeSim();
  const Result result = batch({"--dry-run", "--list", path("liste.txt"), "--report", path("a.json")});
  EXPECT_EQ(result.status, 0) << result.errors;
  const auto fromFile = draftsOf(path("a.json"));
  EXPECT_EQ(fromFile.size(), 3u);
  EXPECT_EQ(fromFile.at(path("Z/Welle.dft"))["sheets"][0]["reason"], "form number 31");
  const Result piped = batch({"--dry-run", "--list", "-", "--report", path("b.json")});
  EXPECT_EQ(piped.status, 0) << piped.errors;
  EXPECT_EQ(draftsOf(path("b.json")).count(path("Z/Flansch.dft")), 1u);
}

// Drafts to choose from: Flansch and Deckel still on the old standard, Welle last written long ago, the
// PA name of Sonderteil's title block left empty ("-") and kept in its alternate property.
class FilterWorld : public BatchWorld {
 protected:
  FilterWorld() {
    for (const std::string draft : {"Z/Flansch.dft", "Z/Baugruppe/Deckel.dft"}) {
      editDraft(draft, [](json& content) {
        for (json& property : propertySet(content, "SummaryInformation"))
          if (property["name"] == "Template") property["value"] = "Norm2019.dft";
      });
    }
    editDraft("Z/Sonderteil.dft", [](json& content) {
      propertySet(content, "Custom").push_back({{"name", "DRAWING-PA-NAME"}, {"value", "-"}});
      propertySet(content, "Custom").push_back({{"name", "MR-DRAWING-PA-NAME"}, {"value", "AB"}});
    });
    fs::copy(path("Z"), path("Z.orig"), fs::copy_options::recursive);
    setTimes();
  }

  // Welle last written on 2020-06-01 at noon, the others on 2024-06-01 (UTC, the fake clock's zone).
  void setTimes() {
    using namespace std::chrono;
    for (const std::string& file : drafts()) {
      const sys_days day = file == path("Z/Welle.dft") ? sys_days(2020y / 6 / 1) : sys_days(2024y / 6 / 1);
      fs::last_write_time(file, file_clock::from_sys(system_clock::time_point(day) + hours(12)));
    }
  }
  void restoreDrafts() {
    fs::remove_all(path("Z"));
    fs::copy(path("Z.orig"), path("Z"), fs::copy_options::recursive);
    setTimes();
  }
  std::set<std::string> names(const std::vector<std::string>& relative) const {
    std::set<std::string> full;
    for (const std::string& name : relative)
      full.insert(path("Z/" + name));
    return full;
  }
};

TEST_F(FilterWorld, EachFilterPassesOverTheSameDraftsInTheDryRunAndTheRunAndSaysWhy) {
  const bool ignoreCase = platform::pathRules().ignoreCase;
  struct Case {
    std::vector<std::string> filters;
    std::vector<std::string> taken;  // below Z
    std::string passedOver;          // below Z, with its message
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--include", "Baugruppe/*"},
       {"Baugruppe/Deckel.dft", "Baugruppe/Gehaeuse.dft"},
       "Welle.dft",
       R"(passed over by --include "Baugruppe/*": "Welle.dft" matches none)"},
      {{"--include", "*.DFT"},
       ignoreCase ? std::vector<std::string>{"Baugruppe/Deckel.dft", "Baugruppe/Gehaeuse.dft", "Flansch.dft",
                                             "Sonderteil.dft", "Welle.dft"}
                  : std::vector<std::string>{},
       ignoreCase ? "" : "Flansch.dft",
       R"(passed over by --include "*.DFT": "Flansch.dft" matches none)"},
      {{"--exclude", "Baugruppe/*", "--exclude", "[FS]*"},
       {"Welle.dft"},
       "Sonderteil.dft",
       R"(passed over by --exclude "[FS]*": "Sonderteil.dft" matches)"},
      {{"--modified-before", "2021-01-01"},
       {"Welle.dft"},
       "Flansch.dft",
       "passed over by --modified-before 2021-01-01: last written 2024-06-01 12:00:00"},
      {{"--modified-after", "2020-06-01T12:00:01"},
       {"Baugruppe/Deckel.dft", "Baugruppe/Gehaeuse.dft", "Flansch.dft", "Sonderteil.dft"},
       "Welle.dft",
       "passed over by --modified-after 2020-06-01T12:00:01: last written 2020-06-01 12:00:00"},
      {{"--where", "Template=*norm2019*"},
       {"Baugruppe/Deckel.dft", "Flansch.dft"},
       "Welle.dft",
       R"(passed over by --where Template=*norm2019*: Template is "Alt.dft")"},
      {{"--where", "Zeichner=M. *", "--where", "Title=W*"},
       {"Welle.dft"},
       "Flansch.dft",
       R"(passed over by --where Title=W*: Title is "Flansch DN50")"},
      {{"--where", "DRAWING-PA-NAME=ab"},
       {"Sonderteil.dft"},
       "Welle.dft",
       "passed over by --where DRAWING-PA-NAME=ab: the draft has no property DRAWING-PA-NAME"},
      {{"--include", "Baugruppe/*", "--where", "Template=*Norm2019*"},
       {"Baugruppe/Deckel.dft"},
       "Baugruppe/Gehaeuse.dft",
       R"(passed over by --where Template=*Norm2019*: Template is "Alt.dft")"},
  };
  startEdgeSim();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.filters.back());
    restoreDrafts();
    const auto before = snapshot();
    std::vector<std::string> common = {"--template", templ(), "--by-form", path("Z") + "/*"};
    common.insert(common.end(), test.filters.begin(), test.filters.end());
    std::vector<std::string> dry = common;
    dry.insert(dry.end(), {"--dry-run", "--report", path("plan.json")});
    const Result planned = batch(dry);
    EXPECT_EQ(planned.status, 0) << planned.errors;
    std::vector<std::string> real = common;
    real.insert(real.end(), {"--report", path("run.json")});
    const Result ran = batch(real);
    EXPECT_EQ(ran.status, 0) << ran.errors << ": a draft passed over is no refusal";

    const auto plan = draftsOf(path("plan.json"));
    const auto done = draftsOf(path("run.json"));
    ASSERT_EQ(plan.size(), drafts().size()) << "every draft is reported";
    ASSERT_EQ(done.size(), plan.size());
    std::set<std::string> taken;
    for (const auto& [file, step] : plan) {
      SCOPED_TRACE(file);
      const json& result = done.at(file);
      EXPECT_EQ(step["sheets"], result["sheets"]);
      if (step["status"] == "skipped") {
        EXPECT_EQ(result["status"], "skipped");
        EXPECT_EQ(step["message"], result["message"]);
        EXPECT_EQ(readFile(file), before.at(file).first) << "a draft passed over is not changed";
      } else {
        taken.insert(file);
        EXPECT_EQ(step["status"], "planned");
        EXPECT_EQ(result["status"], "changed");
      }
    }
    EXPECT_EQ(taken, names(test.taken));
    if (!test.passedOver.empty()) {
      EXPECT_EQ(done.at(path("Z/" + test.passedOver))["message"], test.message);
    }
    EXPECT_FALSE(contains(edgeSim({"list"}).output, path("Z"))) << "a draft passed over is closed again";
  }
}

// The property conditions travel with the reads that open each draft.
TEST_F(FilterWorld, PropertyConditionsCostTheDryRunNoRoundTrip) {
  startEdgeSim();
  const std::vector<std::string> common = {"--template", templ(), "--by-form", "--dry-run", path("Z") + "/*"};
  ASSERT_EQ(batch(common).status, 0);
  const std::size_t plain = roundTrips();
  EXPECT_GT(plain, drafts().size());
  for (const std::string condition : {"Template=*", "Template=*Norm2019*"}) {
    std::vector<std::string> filtered = common;
    filtered.insert(filtered.end(), {"--where", condition, "--where", "Zeichner=*"});
    ASSERT_EQ(batch(filtered).status, 0);
    EXPECT_EQ(roundTrips(), plain) << condition;
  }
}

}  // namespace

namespace {

// Solid Edge takes names as UTF-16: a POSIX name that is not UTF-8 fails as such, and the file stays.
TEST_F(BatchWorld, DraftWhoseNameIsNotUtf8FailsAsSuch) {
  fs::copy_file(path("Z/Welle.dft"), path("Z/Gr\xf6\xdf"
                                          "e.dft"));
  const auto before = snapshot();
  for (const char* run : {"--dry-run", "--by-form"}) {
    SCOPED_TRACE(run);
    const Result result = batch({"--template", templ(), run,
                                 path("Z/Gr\xf6\xdf"
                                      "e.dft"),
                                 path("Z/Welle.dft")});
    EXPECT_EQ(result.status, 1) << result.errors;
    EXPECT_TRUE(contains(result.errors,
                         "failed " + path("Z/Gr\\xf6\\xdf") + "e.dft: the file name is not valid UTF-8"))
        << result.errors;
  }
  EXPECT_EQ(snapshot().at(path("Z/Gr\xf6\xdf"
                               "e.dft")),
            before.at(path("Z/Gr\xf6\xdf"
                           "e.dft")));
}

// Drafts opened for their properties and then kept from the exchange (here: no backup) are closed again.
TEST_F(FilterWorld, DraftsTheGuardsKeepFromTheExchangeAreNotLeftOpen) {
  writeFile("NotAFolder", "");
  startEdgeSim();
  const Result result = batch({"--template", templ(), "--by-form", "--where", "Title=*", "--backup",
                               path("NotAFolder/B"), "--report", path("run.json"), path("Z") + "/*"});
  EXPECT_EQ(result.status, 1) << result.errors;
  for (const auto& [file, draft] : draftsOf(path("run.json")))
    EXPECT_TRUE(contains(draft["message"], "no backup of " + file)) << draft["message"];
  EXPECT_FALSE(contains(edgeSim({"list"}).output, path("Z")));
}

// Deckel has a background sheet "Rahmen A3" of another form already; Zwei has two background sheets that
// the template's "Rahmen A3" replaces, so only the first can take its name.
TEST_F(BatchWorld, RenamedSheetsTakeTheTemplatesNamesAlikeInTheDryRunTheRunAndItsCheck) {
  editDraft("Z/Baugruppe/Deckel.dft", [](json& draft) {
    draft["sections"]["background"][1]["name"] = "Rahmen A3";
    draft["sections"]["working"][1]["background"] = "Rahmen A3";
  });
  editDraft("Z/Welle.dft", [](json& draft) {
    json second = draft["sections"]["background"][0];
    second["name"] = "A3-zweites";
    draft["sections"]["background"].push_back(second);
    draft["sections"]["working"][1]["background"] = "A3-zweites";
  });
  fs::rename(path("Z/Welle.dft"), path("Z/Zwei.dft"));
  startEdgeSim();
  const std::vector<std::string> common = {"--template", templ(), "--by-form", "--rename-sheets",
                                           path("Z") + "/*"};
  std::vector<std::string> dry = common;
  dry.insert(dry.end(), {"--dry-run", "--report", path("plan.json")});
  const Result planned = batch(dry);
  EXPECT_EQ(planned.status, 0) << planned.errors;
  std::vector<std::string> real = common;
  real.insert(real.end(), {"--verify", "--journal", path("run.journal"), "--report", path("run.json")});
  const Result ran = batch(real);
  EXPECT_EQ(ran.status, 0) << ran.errors
                           << ": the check after the save finds the sheets under their new names";

  const auto plan = draftsOf(path("plan.json"));
  const auto done = draftsOf(path("run.json"));
  ASSERT_EQ(done.size(), drafts().size());
  for (const auto& [file, step] : plan) {
    SCOPED_TRACE(file);
    EXPECT_EQ(step["sheets"], done.at(file)["sheets"]);
    EXPECT_EQ(step["message"], done.at(file)["message"]);
    EXPECT_EQ(done.at(file)["status"], "changed");
  }
  const json& deckel = done.at(path("Z/Baugruppe/Deckel.dft"));
  EXPECT_EQ(deckel["sheets"][0]["name_kept"], R"(the draft has a sheet "Rahmen A3" already)");
  EXPECT_EQ(deckel["message"], R"("A3-Rahmen-alt" kept its name: the draft has a sheet "Rahmen A3" already)");
  EXPECT_EQ(done.at(path("Z/Flansch.dft"))["sheets"][1]["renamed_to"], "Rahmen A2");
  EXPECT_FALSE(done.at(path("Z/Sonderteil.dft"))["sheets"][1].contains("renamed_to"))
      << "no match, no rename";

  // As saved: the new names, and every working sheet on the background sheet it had.
  struct Expected {
    std::string draft;
    std::vector<std::string> background;
    std::vector<std::string> shown;  // by the working sheets, in their order
  };
  const std::vector<Expected> saved = {
      {"Z/Zwei.dft", {"Rahmen A3", "A3-zweites"}, {"Rahmen A3", "A3-zweites"}},
      {"Z/Baugruppe/Deckel.dft", {"A3-Rahmen-alt", "Rahmen A3"}, {"A3-Rahmen-alt", "Rahmen A3"}},
      {"Z/Baugruppe/Gehaeuse.dft", {"Rahmen A1", "Rahmen A4 quer"}, {"Rahmen A1", "Rahmen A4 quer"}},
      {"Z/Sonderteil.dft", {"Sonderformat", "Sonder-schmal"}, {"Sonderformat", "Sonder-schmal"}},
  };
  for (const Expected& expected : saved) {
    SCOPED_TRACE(expected.draft);
    const json draft = json::parse(readFile(path(expected.draft)));
    std::vector<std::string> background;
    std::vector<std::string> shown;
    for (const json& sheet : draft["sections"]["background"])
      background.push_back(sheet["name"]);
    for (const json& sheet : draft["sections"]["working"])
      shown.push_back(sheet["background"]);
    EXPECT_EQ(background, expected.background);
    EXPECT_EQ(shown, expected.shown);
  }
  EXPECT_TRUE(contains(logText(), "Background sheet \"A4-alt hoch\" renamed to \"Rahmen A4 hoch\"") ||
              contains(logText(), "Hintergrundblatt \"A4-alt hoch\" umbenannt in \"Rahmen A4 hoch\""))
      << logText();

  // The journal has every renamed draft done: a rerun and a retry of the failed take none.
  for (const std::string again : {"", "--retry-failed"}) {
    SCOPED_TRACE(again);
    std::vector<std::string> rerun = real;
    if (!again.empty()) rerun.push_back(again);
    const Result result = batch(rerun);
    EXPECT_EQ(result.status, 0) << result.errors;
    for (const auto& [file, draft] : draftsOf(path("run.json")))
      EXPECT_EQ(draft["status"], "skipped") << file;
  }
}

// The drafts of an HTML report by path: the data lines of its script.
std::map<std::string, json> rowsOf(const std::string& page) {
  std::map<std::string, json> rows;
  std::istringstream lines(page);
  const std::string head = "ROWS.push(";
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(head, 0) != 0) continue;
    const json row = json::parse(line.substr(head.size(), line.size() - head.size() - 2));
    rows[row["p"]] = row;
  }
  return rows;
}

TEST_F(BatchWorld, PicturesShowEachBackgroundSheetBeforeAndAfterAndThePageLinksThem) {
  startEdgeSim();
  const std::vector<std::string> common = {"--template", templ(), "--by-form", path("Z") + "/*"};
  std::vector<std::string> dry = common;
  dry.insert(dry.end(), {"--dry-run", "--pictures", path("plan-pictures"), "--report", path("plan.html")});
  ASSERT_EQ(batch(dry).status, 0);
  std::vector<std::string> real = common;
  real.insert(real.end(), {"--pictures", path("pictures"), "--report", path("run.html")});
  ASSERT_EQ(batch(real).status, 0);

  const std::string planPage = readFile(path("plan.html"));
  const std::string runPage = readFile(path("run.html"));
  EXPECT_NE(runPage.find("\"pictures\":\"pictures/\""), std::string::npos) << "linked relative to the page";
  EXPECT_EQ(runPage.substr(runPage.size() - 8), "</html>\n");
  const auto plan = rowsOf(planPage);
  const auto done = rowsOf(runPage);
  ASSERT_EQ(done.size(), drafts().size());
  ASSERT_EQ(plan.size(), done.size());
  const auto picture = [&](const std::string& folder, const json& file) {
    return file.is_null() ? std::string() : readFile(path(folder) + "/" + file["name"].get<std::string>());
  };
  int replaced = 0;
  for (const auto& [draft, row] : done) {
    SCOPED_TRACE(draft);
    EXPECT_TRUE(row["pp"].empty()) << row["pp"];
    ASSERT_EQ(row["pi"].size(), row["sh"].size()) << "a picture pair for every background sheet";
    for (std::size_t i = 0; i < row["sh"].size(); ++i) {
      const json& sheet = row["sh"][i];
      const json& pictures = row["pi"][i];
      EXPECT_EQ(pictures["n"], sheet["n"]);
      const std::string before = picture("pictures", pictures["b"]);
      const std::string after = picture("pictures", pictures["f"]);
      ASSERT_NE(before.find("<svg"), std::string::npos);
      ASSERT_NE(after.find("<svg"), std::string::npos);
      if (sheet["a"] == "replaced") {
        ++replaced;
        EXPECT_NE(before, after);
      } else {
        EXPECT_EQ(pictures["b"], pictures["f"]) << "a sheet left alone has one picture";
      }
      // The plan shows the same sheet before, and the template sheet that it would get.
      const json& planned = plan.at(draft)["pi"][i];
      EXPECT_EQ(picture("plan-pictures", planned["b"]), before);
      if (sheet["a"] == "replaced") {
        EXPECT_EQ(planned["f"]["name"].get<std::string>().rfind("template-", 0), 0u) << planned;
      } else {
        EXPECT_EQ(planned["f"], planned["b"]);
      }
    }
  }
  EXPECT_GT(replaced, 0);

  // A sheet the exchange inserts has no picture before it; the plan shows the template sheet it would be.
  writeIni("[Sheetnames]\n|Rahmen A0\n");
  for (const std::string run : {"plan", "run"}) {
    SCOPED_TRACE(run);
    std::vector<std::string> arguments = {"--template", templ(),
                                          "--by-name",  path("Z/Welle.dft"),
                                          "--pictures", path("insert-" + run),
                                          "--report",   path("insert-" + run + ".html")};
    if (run == "plan") arguments.push_back("--dry-run");
    ASSERT_EQ(batch(arguments).status, 0);
    const json row = rowsOf(readFile(path("insert-" + run + ".html"))).at(path("Z/Welle.dft"));
    json inserted;
    for (const json& pictures : row["pi"])
      if (pictures["n"] == "Rahmen A0") inserted = pictures;
    ASSERT_FALSE(inserted.is_null()) << row["pi"];
    EXPECT_TRUE(inserted["b"].is_null()) << inserted;
    ASSERT_FALSE(inserted["f"].is_null()) << inserted;
    EXPECT_NE(picture("insert-" + run, inserted["f"]).find("<svg"), std::string::npos);
    EXPECT_EQ(inserted["f"]["name"].get<std::string>().rfind("template-", 0) == 0, run == "plan") << inserted;
  }
}

TEST_F(BatchWorld, APictureThatCannotBeMadeIsALineOfTheReportNotAFailure) {
  writeFile("EdgeSim-without-pictures",
            "#!/bin/sh\nexec " + binary("EdgeSim") + " \"$@\" --fail Sheet:CopyEMFToClipboard:1:-1\n");
  fs::permissions(path("EdgeSim-without-pictures"), fs::perms::owner_all);
  const Result result = batch({"--template", templ(), "--by-form", path("Z/Welle.dft"), "--pictures",
                               path("pictures"), "--report", path("run.html")},
                              nullptr, path("EdgeSim-without-pictures"));
  EXPECT_EQ(result.status, 0) << result.errors;
  const auto rows = rowsOf(readFile(path("run.html")));
  const json& row = rows.at(path("Z/Welle.dft"));
  EXPECT_EQ(row["s"], "changed");
  ASSERT_FALSE(row["pp"].empty());
  EXPECT_NE(row["pp"][0].get<std::string>().find("no picture of sheet"), std::string::npos) << row["pp"];

  // The JSON report has the same lines.
  const Result planned = batch({"--template", templ(), "--by-form", "--dry-run", path("Z/Welle.dft"),
                                "--pictures", path("pictures"), "--report", path("plan.json")},
                               nullptr, path("EdgeSim-without-pictures"));
  EXPECT_EQ(planned.status, 0) << planned.errors;
  const json draft = draftsOf(path("plan.json")).at(path("Z/Welle.dft"));
  EXPECT_EQ(draft["status"], "planned");
  ASSERT_FALSE(draft["picture_problems"].empty()) << draft;
  EXPECT_NE(draft["picture_problems"][0].get<std::string>().find("no picture of sheet"), std::string::npos);
}

}  // namespace

namespace {

// The dry run's calls are under the time limit too: an application that hangs while the run connects, or
// in the middle of the plan, is ended within the limit and the run stops, saying so.
TEST_F(BatchWorld, DryRunEndsAnApplicationThatStopsAnswering) {
  struct Case {
    std::string hang;
    int status;
  };
  const std::vector<Case> cases{{"Application:DoIdle", 3}, {"Document:Close", 1}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.hang);
    startEdgeSim({}, {"--hang", test.hang});
    const auto start = std::chrono::steady_clock::now();
    const Result result = batch({"--template", templ(), "--dry-run", "--timeout", "1", path("Z") + "/*"});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1 + 10));
    EXPECT_EQ(result.status, test.status) << result.errors;
    EXPECT_TRUE(contains(result.errors, "did not answer within 1 s and was ended")) << result.errors;
    EXPECT_TRUE(sorvane_tests::waitUntil([&] { return !server->running(); })) << "the application is ended";
  }
}

}  // namespace
