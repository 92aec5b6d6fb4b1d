#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "batch/BatchOptions.h"
#include "batch/safety/ApplicationWatchdog.h"
#include "batch/safety/DraftBackup.h"
#include "batch/safety/RunJournal.h"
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

// Every state of the draft that a run started from stays kept, and a run relies only on the copy of the
// bytes it found: the first backup when they are its bytes, else the first later one that holds them or
// a new one beside them.
TEST_F(Safety, BackupKeepsEveryStateARunStartedFromAndReliesOnlyOnACopyOfTheDraftAsItIs) {
  const std::string draft = folder.write("Z/a.dft", "original");
  DraftBackup backup(folder / "B", *files);
  const std::string first = folder / ("B/root" + draft);
  const std::string second = folder / ("B/root" + folder / "Z/a.2.dft");
  const struct {
    std::string content;
    std::string relied;
  } runs[] = {{"original", first},
              {"edited", second},
              {"edited", second},
              {"original", first},
              {"edited again", folder / ("B/root" + folder / "Z/a.3.dft")}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.content);
    sorvane_tests::writeFile(draft, run.content);
    const SecuredCopy copy = backup.secure(draft, FileFingerprint::of(run.content));
    EXPECT_EQ(copy.path, run.relied);
    EXPECT_EQ(sorvane_tests::readFile(copy.path), run.content);
    EXPECT_EQ(copy.modified, files->dateLastModified(draft));
  }
  EXPECT_EQ(sorvane_tests::readFile(first), "original") << "a backup is never overwritten";
  EXPECT_EQ(sorvane_tests::readFile(second), "edited");
}

TEST_F(Safety, RestoreReplacesTheDraftAtOnceDatedAsItWasAndOnlyWithTheBytesItWasMadeOf) {
  const std::string draft = folder.write("Z/a.dft", "original");
  fs::last_write_time(draft, fs::last_write_time(draft) - std::chrono::hours(3));
  const auto before = files->dateLastModified(draft);
  DraftBackup backup(folder / "B", *files);
  const SecuredCopy copy = backup.secure(draft, FileFingerprint::of("original"));
  sorvane_tests::writeFile(draft, "saved wrongly");
  backup.restore(draft, copy);
  EXPECT_EQ(sorvane_tests::readFile(draft), "original");
  EXPECT_EQ(files->dateLastModified(draft), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "Z"), fs::directory_iterator()), 1)
      << "no temporary";

  // Changed after the run made it: not the draft as the run found it.
  sorvane_tests::writeFile(draft, "saved wrongly");
  sorvane_tests::writeFile(copy.path, "someone else's");
  EXPECT_THROW(backup.restore(draft, copy), BackupFailure);
  EXPECT_EQ(sorvane_tests::readFile(draft), "saved wrongly");
}

// In a child process, with a file-size limit below the backup's size (as a full disk or a quota): the put
// back fails, says so, and the saved draft stays whole.
TEST_F(Safety, RestoreThatCannotFinishLeavesTheSavedDraftWhole) {
  const std::string original(4387, 'o');
  const std::string draft = folder.write("Z/a.dft", original);
  DraftBackup backup(folder / "B", *files);
  const SecuredCopy copy = backup.secure(draft, FileFingerprint::of(original));
  sorvane_tests::writeFile(draft, "saved");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::ignoreWriteSignals();
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      backup.restore(draft, copy);
    } catch (const BackupFailure& failure) {
      ::_exit(std::string(failure.what()).find("the draft is left as it was") == std::string::npos ? 2 : 0);
    }
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no failure, 2: a failure that does not say so";
  EXPECT_EQ(sorvane_tests::readFile(draft), "saved");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "Z"), fs::directory_iterator()), 1)
      << "no temporary";
}

// What a backup's names may meet: a link at the backup's place is refused (its target untouched), a link
// or a copy left at a temporary name is never followed or taken, and a name at the length limit backs up.
TEST_F(Safety, BackupNeverFollowsALinkAndTakesNamesNearTheLengthLimit) {
  const std::string victim = folder.write("victim", "the administrator's file");
  const std::string linked = folder.write("Z/linked.dft", "linked");
  const std::string planted = folder.write("Z/planted.dft", "planted");
  const std::string longName = folder.write("Z/" + std::string(246, 'L') + ".dft", "long");
  DraftBackup backup(folder / "B", *files);
  for (const std::string& draft : {linked, planted, longName})
    fs::create_directories(fs::path(backup.backupPathOf(draft)).parent_path());
  fs::create_symlink(victim, backup.backupPathOf(linked));
  fs::create_symlink(victim, backup.backupPathOf(planted) + ".partial");

  try {
    backup.secure(linked, FileFingerprint::of("linked"));
    ADD_FAILURE() << "a link taken for a backup";
  } catch (const BackupFailure& failure) {
    EXPECT_NE(std::string(failure.what()).find("is a link"), std::string::npos) << failure.what();
  }
  EXPECT_EQ(backup.secure(planted, FileFingerprint::of("planted")).path, backup.backupPathOf(planted));
  EXPECT_EQ(backup.secure(longName, FileFingerprint::of("long")).path, backup.backupPathOf(longName));
  EXPECT_EQ(sorvane_tests::readFile(backup.backupPathOf(planted)), "planted");
  EXPECT_EQ(sorvane_tests::readFile(backup.backupPathOf(longName)), "long");
  EXPECT_EQ(sorvane_tests::readFile(victim), "the administrator's file");

  const SecuredCopy copy = backup.secure(longName, FileFingerprint::of("long"));
  sorvane_tests::writeFile(longName, "saved");
  backup.restore(longName, copy);
  EXPECT_EQ(sorvane_tests::readFile(longName), "long");
}

TEST_F(Safety, BackupThatCannotBeMadeOrCheckedFailsAndLeavesNothing) {
  const std::string draft = folder.write("Z/a.dft", "original");
  folder.write("File", "a file where the backup folder would be");
  DraftBackup blocked(folder / "File/B", *files);
  EXPECT_THROW(blocked.secure(draft, FileFingerprint::of("original")), BackupFailure);

  // What was read before differs from what is copied now: the copy is refused, not kept.
  DraftBackup backup(folder / "B", *files);
  EXPECT_THROW(backup.secure(draft, FileFingerprint::of("what was read before")), BackupFailure);
  const std::string place = fs::path(backup.backupPathOf(draft)).parent_path();
  EXPECT_EQ(std::distance(fs::directory_iterator(place), fs::directory_iterator()), 0);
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
  std::atomic<int> ended = 0;
  ApplicationWatchdog watchdog([&] { ++ended; });
  watchdog.arm(std::chrono::milliseconds(100));
  watchdog.disarm();
  watchdog.arm(std::chrono::milliseconds(100));
  // A later time replaces the one that the watching thread still waits for.
  watchdog.arm(std::chrono::seconds(30));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(watchdog.fired());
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
