#include <gtest/gtest.h>

#include <thread>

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
  learnCleanResults();
  faultsOfStarts({"--corrupt-save", "--corrupt-save"});
  const Result unchecked = batch({});
  EXPECT_EQ(unchecked.status, 0) << unchecked.errors;
  std::size_t wrong = 0;
  for (const auto& [file, content] : contents())
    wrong += content != originals.at(file) && content != exchanged.at(file);
  EXPECT_GT(wrong, 0u) << "the faulty save went unseen";

  for (const auto& [file, content] : originals)
    writeFile(fs::relative(file, root).string(), content);
  const Result checked = batch({"--backup", path("B"), "--verify", "--report", path("report.json")});
  EXPECT_EQ(checked.status, 1) << checked.errors;
  const auto report = reported(path("report.json"));
  for (const auto& [file, content] : contents()) {
    SCOPED_TRACE(file);
    EXPECT_EQ(content, originals.at(file));
    const nlohmann::json& draft = report.at(file);
    if (exchanged.at(file) == originals.at(file)) continue;  // nothing to save
    EXPECT_EQ(draft["status"], "failed");
    const std::string message = draft["message"];
    EXPECT_TRUE(contains(message, "check after the save: ")) << message;
    EXPECT_TRUE(contains(message, "was put back")) << message;
    EXPECT_TRUE(contains(message, "backup " + path("B/root") + file))
        << message << ": the report names the backup";
    EXPECT_EQ(readFile(path("B/root") + file), originals.at(file));
  }
}

TEST_F(Drafts, DraftWithoutABackupIsNotSaved) {
  learnCleanResults();
  writeFile("NotAFolder", "");
  const Result result = batch({"--backup", path("NotAFolder/B"), "--report", path("report.json")});
  EXPECT_EQ(result.status, 1) << result.errors;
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
  };
  const std::vector<Case> cases{{"--crash Document:Save:1", "was lost"},
                                {"--hang Document:Save:1", "did not answer within 2 s"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.fault);
    for (const auto& [file, content] : originals)
      writeFile(fs::relative(file, root).string(), content);
    faultsOfStarts({test.fault});
    const Result result = batch({"--timeout", "2", "--report", path("report.json")});
    EXPECT_EQ(result.status, 1) << result.errors;
    EXPECT_LT(result.took, std::chrono::seconds(2 + 10));
    std::size_t failed = 0;
    for (const auto& [file, draft] : reported(path("report.json"))) {
      SCOPED_TRACE(file);
      if (draft["status"] == "failed") {
        ++failed;
        EXPECT_TRUE(contains(draft["message"], test.said)) << draft["message"];
        EXPECT_TRUE(contains(draft["message"], "the file is unchanged")) << draft["message"];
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
  SlowCopiesInto(std::shared_ptr<platform::FileSystem> inner, std::string folder, int slowCopies,
                 std::chrono::milliseconds delay)
      : ForwardingFileSystem(std::move(inner)),
        m_folder(std::move(folder)),
        m_left(slowCopies),
        m_delay(delay) {}

  void copyFile(const std::string& from, const std::string& to, bool overwrite) override {
    if (to.starts_with(m_folder) && m_left > 0) {
      --m_left;
      std::this_thread::sleep_for(m_delay);
    }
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
  filesOfRuns = [&](std::shared_ptr<platform::FileSystem> real) {
    return std::make_shared<SlowCopiesInto>(std::move(real), path("B"), 2, std::chrono::milliseconds(2500));
  };
  faultsOfStarts({});
  const Result result = batch({"--backup", path("B"), "--timeout", "2", "--report", path("report.json")});
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(contents() == exchanged, true) << result.errors;
  EXPECT_EQ(readFile(path("starts")), "1\n") << "one application for every draft";
}

TEST_F(Drafts, ThreeLostApplicationsInARowWithoutADraftDoneStopTheRun) {
  learnCleanResults();
  faultsOfStarts(std::vector<std::string>(10, "--crash Document:Save"));
  const Result result = batch({"--report", path("report.json")});
  EXPECT_EQ(result.status, 3) << result.errors;
  EXPECT_TRUE(contains(result.errors, "3 times in a row")) << result.errors;
  EXPECT_EQ(contents(), originals);
  EXPECT_EQ(readFile(path("starts")), "4\n") << "the first application and three restarts";
}

TEST_F(Drafts, RerunWithTheJournalFinishesTheRestAndASecondDoesNothing) {
  learnCleanResults();
  const std::string readOnly = drafts().front();
  ::chmod(readOnly.c_str(), 0444);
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
  EXPECT_EQ(batch(retry).status, 0);
  std::size_t taken = 0;
  for (const auto& [file, draft] : reported(path("report.json"))) {
    taken += draft["status"] != "skipped";
    EXPECT_EQ(readFile(file), file == readOnly ? originals.at(file) : exchanged.at(file)) << file;
  }
  EXPECT_EQ(taken, 1u) << "only the draft that failed";

  const auto before = contents();
  std::map<std::string, fs::file_time_type> times;
  for (const std::string& file : drafts())
    times[file] = fs::last_write_time(file);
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
