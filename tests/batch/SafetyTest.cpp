#include <gtest/gtest.h>

#include <sys/resource.h>

#include <functional>
#include <thread>

#include "platform/Factory.h"
#include "tests/batch/SafetyWorld.h"
#include "tests/common/ForwardingFileSystem.h"

namespace {

using safety_tests::SafetyWorld;
namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

using Drafts = SafetyWorld;

// A save that writes a wrong sheet passes unseen without the check; with it the draft fails and its
// backup is put back.
TEST_F(Drafts, CheckAfterTheSaveCatchesAWrongSaveAndPutsTheBackupBack) {
  // Has to come before the faults are set, as everything below is measured against these results.
  learnCleanResults();
  // One entry per application start, in order: the first for the unchecked run, the second for the
  // checked one.
  faultsOfStarts({"--corrupt-save", "--corrupt-save"});
  const Result unchecked = batch({});
  EXPECT_EQ(unchecked.status, 0) << unchecked.errors;
  std::size_t wrong = 0;
  // A content that is neither the original nor the correct result is a wrong save. The comparison
  // yields 0 or 1, which is added up.
  for (const auto& [file, content] : contents())
    wrong += content != originals.at(file) && content != exchanged.at(file);
  EXPECT_GT(wrong, 0u) << "the faulty save went unseen";

  // Puts the damaged drafts back before the second run. The map holds full paths, while
  // `writeFile` takes them relative to the root.
  for (const auto& [file, content] : originals)
    writeFile(fs::relative(file, root).string(), content);
  const Result checked = batch({"--backup", path("B"), "--verify", "--report", path("report.json")});
  EXPECT_EQ(checked.status, 1) << checked.errors;
  const auto report = reported(path("report.json"));
  for (const auto& [file, content] : contents()) {
    SCOPED_TRACE(file);
    EXPECT_EQ(content, originals.at(file));
    const nlohmann::json& draft = report.at(file);
    // A draft that the exchange leaves as it is gets no save, so the fault cannot hit it and no
    // failure is expected.
    if (exchanged.at(file) == originals.at(file)) continue;  // nothing to save
    EXPECT_EQ(draft["status"], "failed");
    const std::string message = draft["message"];
    EXPECT_TRUE(contains(message, "check after the save: ")) << message;
    EXPECT_TRUE(contains(message, "was put back")) << message;
    // The backup keeps the draft's whole absolute path below B/root. `file` starts with a slash,
    // so the two are simply joined: /x/Z/a.dft goes to B/root/x/Z/a.dft.
    EXPECT_TRUE(contains(message, "backup " + path("B/root") + file))
        << message << ": the report names the backup";
    EXPECT_EQ(readFile(path("B/root") + file), originals.at(file));
  }
}

// A second run over drafts edited since the first run's backups: a draft that fails (its save wrong, or
// the application lost after the save) gets back the bytes this run found, with their date, from a copy
// of this run beside the older backup, which stays the original; report and journal name that copy.
TEST_F(Drafts, ARunPutsBackOnlyTheDraftAsItFoundItAndKeepsTheOlderBackup) {
  learnCleanResults();
  struct Case {
    std::string fault;
    std::string said;
  };
  // With --verify the draft is read (opened and closed) before the exchange: its second close is the one
  // after the save.
  const std::vector<Case> cases{{"--corrupt-save", "check after the save: "},
                                {"--crash Document:Close:1", "was lost; the file was saved before"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.fault);
    fs::remove_all(path("B"));
    fs::remove(path("journal"));
    for (const auto& [file, content] : originals)
      writeFile(fs::relative(file, root).string(), content);
    // The first run backs every draft up; its saves are refused, so that the second exchanges again.
    faultsOfStarts({"--fail Document:Save"});
    ASSERT_EQ(batch({"--backup", path("B")}).status, 1);
    std::map<std::string, std::string> before;
    std::map<std::string, fs::file_time_type> times;
    for (const auto& [file, content] : contents()) {
      writeFile(fs::relative(file, root).string(), before[file] = edited(content));
      fs::last_write_time(file, times[file] = fs::last_write_time(file) - std::chrono::hours(2));
    }

    faultsOfStarts({test.fault});
    const Result second = batch(
        {"--backup", path("B"), "--verify", "--journal", path("journal"), "--report", path("report.json")});
    EXPECT_EQ(second.status, 1) << second.errors;
    std::map<std::string, std::string> journaled;
    std::istringstream lines(readFile(path("journal")));
    for (std::string line; std::getline(lines, line);)
      journaled[nlohmann::json::parse(line)["path"]] = nlohmann::json::parse(line).value("backup", "");
    std::size_t failed = 0;
    for (const auto& [file, draft] : reported(path("report.json"))) {
      SCOPED_TRACE(file);
      const std::string first = path("B/root") + file;
      EXPECT_EQ(readFile(first), originals.at(file)) << "the older backup is kept";
      const std::string copy = path("B/root") + file.substr(0, file.size() - 4) + ".2.dft";
      EXPECT_EQ(readFile(copy), before.at(file));
      EXPECT_EQ(journaled.at(file), copy);
      const std::string message = draft["message"];
      EXPECT_TRUE(contains(message, "backup " + copy)) << message;
      if (draft["status"] != "failed") continue;
      ++failed;
      EXPECT_TRUE(contains(message, test.said)) << message;
      EXPECT_TRUE(contains(message, "the backup " + copy + " was put back")) << message;
      EXPECT_EQ(readFile(file), before.at(file));
      EXPECT_EQ(fs::last_write_time(file), times.at(file));
    }
    EXPECT_GE(failed, 1u) << second.errors;
  }
}

// Writes of the runs into `folder` by the calls that put a backup back (a copy, a replace) meet a
// file-size limit too small for a draft, as on a full disk or over a quota.
class FullDiskIn : public sorvane_tests::ForwardingFileSystem {
 public:
  FullDiskIn(std::shared_ptr<platform::FileSystem> inner, std::string folder)
      : ForwardingFileSystem(std::move(inner)), m_folder(std::move(folder)) {}

  void copyFile(const std::string& from, const std::string& to, bool overwrite) override {
    limitedIn(to, [&] { ForwardingFileSystem::copyFile(from, to, overwrite); });
  }
  void replaceFile(const std::string& path, std::string_view content,
                   std::chrono::system_clock::time_point modified) override {
    limitedIn(path, [&] { ForwardingFileSystem::replaceFile(path, content, modified); });
  }

 private:
  void limitedIn(const std::string& path, const std::function<void()>& write) {
    if (!path.starts_with(m_folder)) return write();
    rlimit unlimited{};
    ::getrlimit(RLIMIT_FSIZE, &unlimited);
    const rlimit limit{1024, unlimited.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      write();
    } catch (...) {
      ::setrlimit(RLIMIT_FSIZE, &unlimited);
      throw;
    }
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
  }

  std::string m_folder;
};

TEST_F(Drafts, PutBackThatCannotFinishLeavesTheSavedDraftWholeAndSaysSo) {
  learnCleanResults();
  faultsOfStarts({"--corrupt-save"});
  ASSERT_EQ(batch({}).status, 0);
  const auto savedWrongly = contents();
  for (const auto& [file, content] : originals)
    writeFile(fs::relative(file, root).string(), content);

  platform::ignoreWriteSignals();
  filesOfRuns = [&](std::shared_ptr<platform::FileSystem> real) {
    return std::make_shared<FullDiskIn>(std::move(real), path("Z"));
  };
  faultsOfStarts({"--corrupt-save"});
  const Result result = batch({"--backup", path("B"), "--verify", "--report", path("report.json")});
  EXPECT_EQ(result.status, 1) << result.errors;
  for (const auto& [file, draft] : reported(path("report.json"))) {
    SCOPED_TRACE(file);
    EXPECT_EQ(readFile(file), savedWrongly.at(file)) << "the saved draft, whole";
    if (savedWrongly.at(file) == originals.at(file)) continue;  // nothing to save
    const std::string message = draft["message"];
    EXPECT_TRUE(contains(message, "could not be put back")) << message;
    EXPECT_TRUE(contains(message, "the draft is left as it was")) << message;
  }
}

// A link at a backup's place is refused, the draft untouched; a link where the backup's temporary copy
// used to be made is never followed; a draft name at 250 characters backs up and is exchanged.
TEST_F(Drafts, BackupRefusesLinksAndTakesNamesNearTheLengthLimit) {
  const std::string longName = path("Z/0/" + std::string(246, 'W') + ".dft");
  fs::rename(path("Z/0/Welle.dft"), longName);
  learnCleanResults();
  writeFile("victim", "the administrator's file");
  const std::string linked = path("Z/0/Sonderteil.dft");
  const std::string planted = path("Z/0/Flansch.dft");
  fs::create_directories(path("B/root") + path("Z/0"));
  fs::create_symlink(path("victim"), path("B/root") + linked);
  fs::create_symlink(path("victim"), path("B/root") + planted + ".partial");

  const Result result = batch({"--backup", path("B"), "--report", path("report.json")});
  EXPECT_EQ(result.status, 1) << result.errors;
  EXPECT_EQ(readFile(path("victim")), "the administrator's file");
  for (const auto& [file, draft] : reported(path("report.json"))) {
    SCOPED_TRACE(file);
    if (file == linked) {
      EXPECT_EQ(draft["status"], "failed");
      EXPECT_TRUE(contains(draft["message"], "is a link")) << draft["message"];
      EXPECT_EQ(readFile(file), originals.at(file));
      continue;
    }
    EXPECT_EQ(readFile(file), exchanged.at(file));
    EXPECT_EQ(readFile(path("B/root") + file), originals.at(file));
  }
  EXPECT_EQ(readFile(longName), exchanged.at(longName));
}

// A save that loses what the exchange never touched (an unmatched background sheet, a working sheet)
// passes the check of the sheets it replaced: the sheets it left alone are compared with the draft as it
// was before the exchange, and the backup is put back.
TEST_F(Drafts, CheckAfterTheSaveCatchesLossesOnSheetsTheExchangeDidNotTouch) {
  // One word, as the start script takes its faults.
  std::string deckel = readFile(path("Z/0/Baugruppe/Deckel.dft"));
  for (std::size_t at; (at = deckel.find("Altes Format")) != std::string::npos;)
    deckel.replace(at, 12, "Altformat");
  writeFile("Z/0/Baugruppe/Deckel.dft", deckel);
  learnCleanResults();
  struct Case {
    std::string sheet;
    std::string said;
  };
  const std::vector<Case> cases{
      {"Altformat", "the background sheet \"Altformat\" holds 0 objects, 6 before the exchange"},
      {"Blatt1", "the working sheet \"Blatt1\" holds 0 objects, 1 before the exchange"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.sheet);
    for (const auto& [file, content] : originals)
      writeFile(fs::relative(file, root).string(), content);
    faultsOfStarts({"--corrupt-sheet " + test.sheet});
    const Result result =
        batch({"--backup", path("B-" + test.sheet), "--verify", "--report", path("report.json")});
    EXPECT_EQ(result.status, 1) << result.errors;
    for (const auto& [file, draft] : reported(path("report.json"))) {
      SCOPED_TRACE(file);
      const std::string message = draft["message"];
      const bool holdsTheSheet = contains(originals.at(file), "\"name\": \"" + test.sheet + "\"");
      if (holdsTheSheet && exchanged.at(file) != originals.at(file)) {
        EXPECT_EQ(draft["status"], "failed");
        EXPECT_TRUE(contains(message, test.said)) << message;
        EXPECT_TRUE(contains(message, "was put back")) << message;
        EXPECT_TRUE(readFile(file) == originals.at(file)) << "the backup is back";
      } else {
        EXPECT_FALSE(contains(message, "check after the save")) << message;
        EXPECT_TRUE(readFile(file) == exchanged.at(file));
      }
    }
  }
}

TEST_F(Drafts, DraftWithoutABackupIsNotSaved) {
  learnCleanResults();
  // A plain file where the backup's parent folder should be, so no folder can be created below it
  // and each backup fails.
  writeFile("NotAFolder", "");
  const Result result = batch({"--backup", path("NotAFolder/B"), "--report", path("report.json")});
  EXPECT_EQ(result.status, 1) << result.errors;
  // The drafts are untouched: the backup has to succeed before anything is saved.
  EXPECT_EQ(contents(), originals);
  for (const auto& [file, draft] : reported(path("report.json"))) {
    EXPECT_EQ(draft["status"], "failed") << file;
    EXPECT_TRUE(contains(draft["message"], "no backup of " + file)) << draft["message"];
  }
}

// The application crashes or hangs in the middle of a draft: the draft fails with its file as it was,
// the application is ended within the time and a new one takes the drafts left.
TEST_F(Drafts, LostApplicationIsEndedAndANewOneTakesTheDraftsLeft) {
  learnCleanResults();
  struct Case {
    std::string fault;
    std::string said;
    std::vector<std::string> filters;
  };
  // With a property filter, the drafts it passed over before the loss are not taken again: each draft is
  // reported once.
  const std::vector<Case> cases{{"--crash Document:Save:1", "was lost", {}},
                                {"--hang Document:Save:1", "did not answer within 2 s", {}},
                                {"--crash Document:Save:0", "was lost", {"--where", "Title=W*"}}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.fault + (test.filters.empty() ? "" : " with a property filter"));
    for (const auto& [file, content] : originals)
      writeFile(fs::relative(file, root).string(), content);
    faultsOfStarts({test.fault});
    std::vector<std::string> arguments = {"--timeout", "2", "--report", path("report.json")};
    arguments.insert(arguments.end(), test.filters.begin(), test.filters.end());
    const Result result = batch(arguments);
    EXPECT_EQ(result.status, 1) << result.errors;
    EXPECT_LT(result.took, std::chrono::seconds(2 + 10));
    std::size_t failed = 0;
    const auto drafts = reported(path("report.json"));
    EXPECT_EQ(drafts.size(), originals.size());
    for (const auto& [file, draft] : drafts) {
      SCOPED_TRACE(file);
      if (draft["status"] == "failed") {
        ++failed;
        EXPECT_TRUE(contains(draft["message"], test.said)) << draft["message"];
        EXPECT_TRUE(contains(draft["message"], "the file is unchanged")) << draft["message"];
        EXPECT_EQ(readFile(file), originals.at(file));
      } else if (draft["status"] == "skipped") {
        EXPECT_FALSE(test.filters.empty()) << draft["message"];
        EXPECT_EQ(readFile(file), originals.at(file));
      } else {
        EXPECT_EQ(readFile(file), exchanged.at(file));
      }
    }
    EXPECT_EQ(failed, 1u) << result.errors;
  }
}

// The first copies into `folder` take longer than the run's time limit, as on a slow backup disk.
class SlowCopiesInto : public sorvane_tests::ForwardingFileSystem {
 public:
  // Takes over the file system to forward to, the target folder as a text prefix, the number of
  // copies to slow down and the delay for each.
  SlowCopiesInto(std::shared_ptr<platform::FileSystem> inner, std::string folder, int slowCopies,
                 std::chrono::milliseconds delay)
      : ForwardingFileSystem(std::move(inner)),
        m_folder(std::move(folder)),
        m_left(slowCopies),
        m_delay(delay) {}

  void copyFile(const std::string& from, const std::string& to, bool overwrite) override {
    // Counts down only for copies into the folder, so other copies neither wait nor use up the
    // number.
    if (to.starts_with(m_folder) && m_left > 0) {
      --m_left;
      std::this_thread::sleep_for(m_delay);
    }
    // The copy is always carried out, only later, so the backups are real.
    ForwardingFileSystem::copyFile(from, to, overwrite);
  }

 private:
  std::string m_folder;
  int m_left;
  std::chrono::milliseconds m_delay;
};

// The batch's own work between the application's steps (here backups slower than the time limit) does
// not count against the application: it is not ended while it waits, and no draft fails for it.
TEST_F(Drafts, SlowBackupsDoNotEndTheWaitingApplication) {
  learnCleanResults();
  // Set after the clean results were learnt, so that only the run under test is slowed. Each of
  // the two copies waits 2.5 seconds, longer than the limit of 2.
  filesOfRuns = [&](std::shared_ptr<platform::FileSystem> real) {
    return std::make_shared<SlowCopiesInto>(std::move(real), path("B"), 2, std::chrono::milliseconds(2500));
  };
  faultsOfStarts({});
  const Result result = batch({"--backup", path("B"), "--timeout", "2", "--report", path("report.json")});
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(contents() == exchanged, true) << result.errors;
  // A second start would mean that the application had been ended while it was waiting for a
  // backup.
  EXPECT_EQ(readFile(path("starts")), "1\n") << "one application for every draft";
}

// The time limit covers connecting too: an application found running that hangs at the first call the
// run makes, or every application started hanging at its first call, is ended within the limit.
TEST_F(Drafts, ApplicationThatHangsWhileTheRunConnectsIsEndedAndCountsAsLost) {
  learnCleanResults();
  startEdgeSim({}, {"--hang", "Application:DoIdle"});
  faultsOfStarts({});
  const Result found = batch({"--timeout", "2"});
  EXPECT_EQ(found.status, 0) << found.errors;
  EXPECT_LT(found.took, std::chrono::seconds(2 + 10));
  EXPECT_TRUE(contains(found.errors, "did not answer within 2 s while the run connected")) << found.errors;
  EXPECT_EQ(contents() == exchanged, true) << "a new application took every draft";
  EXPECT_EQ(readFile(path("starts")), "1\n");

  for (const auto& [file, content] : originals)
    writeFile(fs::relative(file, root).string(), content);
  endServerLeftRunning();
  faultsOfStarts(std::vector<std::string>(10, "--hang Application:Version"));
  const Result started = batch({"--timeout", "1"});
  EXPECT_EQ(started.status, 3) << started.errors;
  EXPECT_TRUE(contains(started.errors, "3 times in a row")) << started.errors;
  EXPECT_LT(started.took, std::chrono::seconds(4 * 1 + 10));
  EXPECT_EQ(contents(), originals);
  EXPECT_EQ(readFile(path("starts")), "4\n") << "the first application and three restarts";
}

TEST_F(Drafts, ThreeLostApplicationsInARowWithoutADraftDoneStopTheRun) {
  learnCleanResults();
  // Ten faulty starts are more than the four that are expected, so a run that failed to stop would
  // go on crashing and show up in the count.
  faultsOfStarts(std::vector<std::string>(10, "--crash Document:Save"));
  const Result result = batch({"--report", path("report.json")});
  EXPECT_EQ(result.status, 3) << result.errors;
  EXPECT_TRUE(contains(result.errors, "3 times in a row")) << result.errors;
  // Each crash hit a save, and none of them may leave a half-written draft.
  EXPECT_EQ(contents(), originals);
  EXPECT_EQ(readFile(path("starts")), "4\n") << "the first application and three restarts";
}

TEST_F(Drafts, RerunWithTheJournalFinishesTheRestAndASecondDoesNothing) {
  learnCleanResults();
  // A draft that can never be exchanged, so the reruns also meet one that was skipped, not failed.
  const std::string readOnly = drafts().front();
  ::chmod(readOnly.c_str(), 0444);
  // A single save fails, which leaves exactly one draft for the retry.
  faultsOfStarts({"--fail Document:Save:1:1"});
  const std::vector<std::string> journal{"--journal", path("journal"), "--report", path("report.json")};
  EXPECT_EQ(batch(journal).status, 1);
  std::size_t failed = 0;
  for (const auto& [file, draft] : reported(path("report.json")))
    failed += draft["status"] == "failed";
  EXPECT_EQ(failed, 1u);

  faultsOfStarts({});
  std::vector<std::string> retry = journal;
  retry.push_back("--retry-failed");
  // Status 0 although the write-protected draft is still left out: only the draft being retried
  // decides this run's result.
  EXPECT_EQ(batch(retry).status, 0);
  std::size_t taken = 0;
  for (const auto& [file, draft] : reported(path("report.json"))) {
    taken += draft["status"] != "skipped";
    // After the retry every draft has its final content, and the protected one still has its
    // original.
    EXPECT_EQ(readFile(file), file == readOnly ? originals.at(file) : exchanged.at(file)) << file;
  }
  EXPECT_EQ(taken, 1u) << "only the draft that failed";

  const auto before = contents();
  // Times are kept beside the contents, since saving the same bytes again would go unnoticed by
  // comparing contents alone.
  std::map<std::string, fs::file_time_type> times;
  for (const std::string& file : drafts())
    times[file] = fs::last_write_time(file);
  // Now without `--retry-failed`: everything is already in the journal, so no draft may be written
  // again.
  batch(journal);
  for (const auto& [file, draft] : reported(path("report.json"))) {
    EXPECT_NE(draft["status"], "changed") << file;
    EXPECT_EQ(fs::last_write_time(file), times.at(file)) << file;
  }
  EXPECT_EQ(contents(), before);
}

// Backups kept inside the scanned tree, reached by their folder and through a folder link, are never
// exchanged by a later run: the backup of the first run still holds the original, and the run says once
// that it left them out.
TEST_F(Drafts, BackupFolderInsideTheTreeIsLeftOut) {
  learnCleanResults();
  const std::vector<std::string> guarded{"--backup", path("Z/Sicherung"), "--report", path("report.json")};
  const Result first = batch(guarded);
  ASSERT_LE(first.status, 1) << first.errors;
  fs::create_directory_symlink(path("Z/Sicherung"), path("Z/0/Verweis"));
  for (const auto& [file, content] : originals)
    writeFile(fs::relative(file, root).string(), content);
  const Result second = batch(guarded);
  EXPECT_EQ(second.status, first.status) << second.errors;
  for (const auto& [file, content] : originals)
    EXPECT_TRUE(readFile(path("Z/Sicherung/root") + file) == content) << file << ": the backup was exchanged";
  for (const auto& [file, draft] : reported(path("report.json")))
    EXPECT_EQ(originals.count(file), 1u) << file << " is no draft of the run";
  const std::string note = "files in the backup folder " + path("Z/Sicherung") + " left out";
  const std::size_t said = second.errors.find(note);
  EXPECT_NE(said, std::string::npos) << second.errors;
  EXPECT_EQ(second.errors.find(note, said + 1), std::string::npos) << "said once";
  const auto summary = nlohmann::json::parse(readFile(path("report.json")))["summary"];
  ASSERT_EQ(summary["notes"].size(), 1u);
  EXPECT_TRUE(contains(summary["notes"][0], note)) << summary["notes"];
}

}  // namespace
