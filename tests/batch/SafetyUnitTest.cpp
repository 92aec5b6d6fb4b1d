
/*
 * Exercises draft backups, the run journal, the safety options of the command line and the
 * application watchdog one at a time, without starting an application. The backup and journal
 * tests work on real files in a temporary folder and change or damage them between calls. A
 * journal is written through one object and judged through another built on the same file, so what
 * counts is what reached the disk. The watchdog test runs on real time, so its limits and sleeps
 * have to fit each other.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "batch/ApplicationWatchdog.h"
#include "batch/BatchOptions.h"
#include "batch/DraftBackup.h"
#include "batch/RunJournal.h"
#include "platform/Factory.h"
#include "tests/common/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class Safety : public ::testing::Test {
 protected:
  sorvane_tests::TempFolder folder{"sorvane-safety"};
  std::shared_ptr<platform::FileSystem> files = platform::createServices().files;
};

TEST_F(Safety, BackupPathsFoldTheRootIntoAFolderName) {
  DraftBackup backup(folder / "B", *files);
  EXPECT_EQ(backup.backupPathOf("/home/u/Z/a.dft"), folder / "B/root/home/u/Z/a.dft");
  EXPECT_EQ(backup.backupPathOf("/a.dft"), folder / "B/root/a.dft");
  // "." is dropped and "Z/.." cancels out, which leaves /home/u/a.dft; "root" then stands for the
  // leading slash. The draft is not created here, so the path alone decides.
  EXPECT_EQ(backup.backupPathOf("/home/u/./Z/../a.dft"), folder / "B/root/home/u/a.dft");
}

TEST_F(Safety, BackupKeepsTheFirstCopyAndPutsItBack) {
  const std::string draft = folder.write("Z/a.dft", "original");
  DraftBackup backup(folder / "B", *files);
  const std::string copy = backup.secure(draft, FileFingerprint::of("original"));
  // The draft's path is absolute and brings its own leading slash, so "B/root" is joined to it
  // without a separator.
  EXPECT_EQ(copy, folder / ("B/root" + draft));
  EXPECT_EQ(sorvane_tests::readFile(copy), "original");

  sorvane_tests::writeFile(draft, "changed once");
  // This fingerprint matches the draft as it is now, not the stored copy, and secure still has to
  // accept the older copy and return its path.
  EXPECT_EQ(backup.secure(draft, FileFingerprint::of("changed once")), copy);
  EXPECT_EQ(sorvane_tests::readFile(copy), "original") << "an older backup is never overwritten";

  backup.restore(draft, copy);
  EXPECT_EQ(sorvane_tests::readFile(draft), "original");
}

TEST_F(Safety, BackupThatCannotBeMadeOrCheckedFailsAndLeavesNothing) {
  const std::string draft = folder.write("Z/a.dft", "original");
  // A regular file in the place of a parent folder makes "File/B" impossible to create, whatever
  // rights the user has.
  folder.write("File", "a file where the backup folder would be");
  DraftBackup blocked(folder / "File/B", *files);
  EXPECT_THROW(blocked.secure(draft, FileFingerprint::of("original")), BackupFailure);

  // What was read before differs from what is copied now: the copy is refused, not kept.
  DraftBackup backup(folder / "B", *files);
  EXPECT_THROW(backup.secure(draft, FileFingerprint::of("what was read before")), BackupFailure);
  // A refused copy left under the final name would pass for the first backup at the next call, and
  // the first one is kept.
  EXPECT_FALSE(fs::exists(backup.backupPathOf(draft)));
  EXPECT_FALSE(fs::exists(backup.backupPathOf(draft) + ".partial"));
}

TEST_F(Safety, JournalTellsFinishedAndFailedDraftsByTheirLastLine) {
  const std::string done = folder.write("Z/done.dft", "1");
  const std::string failed = folder.write("Z/failed.dft", "2");
  const std::string touched = folder.write("Z/touched.dft", "3");
  const std::string journalFile = folder / "journal";
  {
    RunJournal journal(journalFile, *files);
    journal.append(done, DraftStatus::Failed);
    journal.append(done, DraftStatus::Changed);
    journal.append(failed, DraftStatus::Failed);
    journal.append(touched, DraftStatus::Unchanged);
  }
  // The new text differs in length as well as content, so the change shows even if both writes get
  // the same time stamp.
  sorvane_tests::writeFile(touched, "3 and more");
  RunJournal journal(journalFile, *files);
  EXPECT_TRUE(journal.finished(done));
  EXPECT_FALSE(journal.failedBefore(done)) << "the last line counts";
  EXPECT_FALSE(journal.finished(failed));
  EXPECT_TRUE(journal.failedBefore(failed));
  EXPECT_FALSE(journal.finished(touched)) << "changed on disk since";
  EXPECT_FALSE(journal.finished(folder / "Z/never.dft"));
}

TEST_F(Safety, JournalLineCutShortByAKillIsIgnoredAndTheNextStartsOnItsOwnLine) {
  const std::string draft = folder.write("Z/a.dft", "1");
  const std::string journalFile = folder / "journal";
  {
    RunJournal journal(journalFile, *files);
    journal.append(draft, DraftStatus::Changed);
  }
  const std::string whole = folder.read("journal");
  // Appends the first half of the line again, without its line end: a journal of 80 bytes would
  // grow to 120.
  sorvane_tests::writeFile(journalFile, whole + whole.substr(0, whole.size() / 2));
  {
    RunJournal journal(journalFile, *files);
    EXPECT_TRUE(journal.finished(draft));
    // Glued to the half line, this entry would be unreadable, and the reread below would not find
    // the failure.
    journal.append(draft, DraftStatus::Failed);
  }
  RunJournal reread(journalFile, *files);
  EXPECT_TRUE(reread.failedBefore(draft)) << folder.read("journal");
}

TEST(SafetyOptions, CommandLineTakesTheGuardsAndRefusesWhatCannotWork) {
  const CommandLine line = readCommandLine(
      {"--backup", "/b", "--verify", "--journal", "j", "--retry-failed", "--timeout", "30", "/z"});
  // Has to stop the test here, because a refused line leaves options empty and the next line
  // dereferences it.
  ASSERT_TRUE(line.options) << line.errors;
  const SafetyOptions& safety = line.options->safety;
  EXPECT_EQ(safety.backupFolder, "/b");
  EXPECT_TRUE(safety.verify);
  EXPECT_EQ(safety.journal, "j");
  EXPECT_TRUE(safety.retryFailed);
  EXPECT_EQ(safety.timeoutSeconds, 30);
  EXPECT_EQ(readCommandLine({"/z"}).options->safety.timeoutSeconds, 300);
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--retry-failed"}, {"--timeout", "0"}, {"--timeout", "x"}, {"--backup", ""}, {"--journal", ""}}) {
    const CommandLine refused = readCommandLine(bad);
    EXPECT_FALSE(refused.options) << bad.front();
    EXPECT_EQ(refused.exitStatus, 2) << bad.front();
  }
}

TEST_F(Safety, WatchdogEndsTheApplicationOnlyWhenTheTimePasses) {
  // Declared before the watchdog so that it outlives the callback that counts in it.
  std::atomic<int> ended = 0;
  ApplicationWatchdog watchdog([&] { ++ended; });
  watchdog.arm(std::chrono::milliseconds(100));
  watchdog.disarm();
  watchdog.arm(std::chrono::seconds(30));
  // Sleeps past the disarmed limit of 100 ms but far short of the 30 s one, so a limit that
  // survived disarm would show.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(watchdog.fired());
  // Arming again without disarm replaces the 30 s limit; if that still held, the loop below would
  // give up after 5 s.
  watchdog.arm(std::chrono::milliseconds(50));
  const auto start = std::chrono::steady_clock::now();
  while (!watchdog.fired() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(watchdog.fired());
  EXPECT_EQ(ended, 1);
  watchdog.clear();
  EXPECT_FALSE(watchdog.fired());
}

}  // namespace
