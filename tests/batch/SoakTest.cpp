#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <set>
#include <thread>

#include <sys/wait.h>

#include "tests/batch/SafetyWorld.h"

namespace {

namespace fs = std::filesystem;

// The demo's drafts SORVANE_SOAK_COPIES times over (default 10: 50 drafts; the bench runs 200: 1 000).
int soakCopies() {
  const char* copies = std::getenv("SORVANE_SOAK_COPIES");
  return copies ? std::max(1, std::atoi(copies)) : 10;
}

// The lines of a run's progress that name the file.
std::string linesAbout(const std::string& progress, const std::string& file) {
  std::istringstream lines(progress);
  std::string found;
  for (std::string line; std::getline(lines, line);)
    if (line.find(file) != std::string::npos) found += line + "\n";
  return found;
}

class Soak : public safety_tests::SafetyWorld {
 protected:
  Soak() : SafetyWorld(soakCopies()) {}

  // One line of faults per start of EdgeSim, drawn from a fixed seed: each start crashes or hangs at a
  // random call, some also refuse a save, save a wrong sheet or meet a file-size limit too small for a
  // draft.
  static std::vector<std::string> randomFaults(std::size_t starts) {
    std::mt19937 random(14);
    const std::vector<std::string> members{"Document:Save", "Document:Close", "Sheet:115", "Sheet:106",
                                           "TextBox:8228"};
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < starts; ++start) {
      const std::string member = members[random() % members.size()];
      std::string line =
          (random() % 4 == 0 ? "--hang " : "--crash ") + member + ":" + std::to_string(random() % 80);
      switch (random() % 5) {
        case 0:
          line += " --fail Document:Save:" + std::to_string(random() % 3) + ":1";
          break;
        case 1:
          line += " --corrupt-save";
          break;
        case 2:
          line = "ulimit:4 " + line;
          break;
        default:
          break;
      }
      lines.push_back(line);
    }
    return lines;
  }
};

// Every draft ends as it was or as a run without faults makes it, never in between; the report and the
// journal account for every draft taken; reruns with the journal finish the rest and then do nothing.
TEST_F(Soak, RandomFaultsLeaveEveryDraftWholeAndRerunsFinishTheRest) {
  const std::vector<std::string> all = drafts();
  for (std::size_t index = 0; index < all.size(); index += 17)
    ::chmod(all[index].c_str(), 0444);
  learnCleanResults();
  faultsOfStarts(randomFaults(all.size() / 2));
  // The time limit of the runs: 1 s ends the hangs of the first run soon; the reruns meet no hang, and a
  // limit that short would also end a working application whenever a loaded machine stalls for a second.
  const auto guarded = [&](const std::string& seconds) {
    return std::vector<std::string>{"--backup",  path("B"),       "--verify", "--timeout",        seconds,
                                    "--journal", path("journal"), "--report", path("report.json")};
  };

  const auto wholeOrExchanged = [&] {
    for (const auto& [file, content] : contents())
      EXPECT_TRUE(content == originals.at(file) || content == exchanged.at(file)) << file << " is half done";
  };
  const Result first = batch(guarded("1"));
  // The figures of a run, for the bench at a large scale.
  std::cout << "soak: " << all.size() << " drafts, " << std::stoi(readFile(path("starts")))
            << " applications started, first run "
            << std::chrono::duration_cast<std::chrono::milliseconds>(first.took).count() << " ms, status "
            << first.status << "\n";
  EXPECT_TRUE(first.status == 1 || first.status == 3) << first.errors;
  wholeOrExchanged();
  const auto report = reported(path("report.json"));
  std::map<std::string, std::string> journaled;
  std::istringstream lines(readFile(path("journal")));
  for (std::string line; std::getline(lines, line);)
    journaled[nlohmann::json::parse(line)["path"]] = nlohmann::json::parse(line)["status"];
  for (const auto& [file, draft] : report)
    EXPECT_EQ(journaled.at(file), draft["status"]) << file;
  if (first.status == 1) {
    EXPECT_EQ(report.size(), all.size()) << first.errors;
  }

  // The reruns meet applications that work.
  faultsOfStarts({});
  const Result again = batch(guarded("60"));
  EXPECT_EQ(again.status, 1) << again.errors;  // the write-protected drafts
  if (contents() != exchanged) sorvane_tests::writeFile(path("../soak-rerun.txt"), again.errors);
  for (const auto& [file, content] : contents())
    EXPECT_TRUE(content == exchanged.at(file))
        << file << " is not done after the rerun: " << linesAbout(first.errors, file)
        << linesAbout(again.errors, file);

  std::map<std::string, fs::file_time_type> times;
  for (const std::string& file : all)
    times[file] = fs::last_write_time(file);
  const Result last = batch(guarded("60"));
  const auto milliseconds = [](const Result& run) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(run.took).count();
  };
  std::cout << "soak: rerun " << milliseconds(again) << " ms, status " << again.status << "; second rerun "
            << milliseconds(last) << " ms, status " << last.status << "\n";
  for (const auto& [file, draft] : reported(path("report.json"))) {
    EXPECT_NE(draft["status"], "changed") << file;
    EXPECT_EQ(fs::last_write_time(file), times.at(file)) << file;
  }
}

// Folder links inside the tree (one to another copy's folder, one back to its own): three shards with
// faults and their reruns exchange every file exactly once, by one path, with one backup; the parts name
// the other paths as passed over.
TEST_F(Soak, FolderLinksIntoTheTreeExchangeEveryFileOnceAcrossShards) {
  learnCleanResults();
  fs::create_directory_symlink(path("Z/1"), path("Z/0/Baugruppe/nebenan"));
  fs::create_directory_symlink(path("Z/1"), path("Z/1/Baugruppe/zurueck"));
  std::map<std::string, int> changed;
  std::set<std::string> passedOver;
  for (const std::string part : {"1", "2", "3"}) {
    const auto guarded = [&](const std::string& seconds) {
      return std::vector<std::string>{"--shard",
                                      part + "/3",
                                      "--backup",
                                      path("B"),
                                      "--verify",
                                      "--timeout",
                                      seconds,
                                      "--journal",
                                      path("journal" + part),
                                      "--report",
                                      path("report" + part + ".json")};
    };
    faultsOfStarts(randomFaults(drafts().size() / 6));
    batch(guarded("1"));
    const auto first = reported(path("report" + part + ".json"));
    faultsOfStarts({});
    const Result rerun = batch(guarded("60"));
    EXPECT_LE(rerun.status, 1) << rerun.errors;
    for (const auto& report : {first, reported(path("report" + part + ".json"))}) {
      for (const auto& [file, draft] : report) {
        if (draft["status"] == "changed") ++changed[fs::canonical(file)];
        if (draft["status"] == "skipped" && std::string(draft["message"]).starts_with("the same file as "))
          passedOver.insert(file);
      }
    }
  }
  for (const auto& [file, content] : contents()) {
    EXPECT_TRUE(content == exchanged.at(file)) << file << " is not exchanged";
    if (content != originals.at(file)) {
      EXPECT_EQ(changed[file], 1) << file;
    }
  }
  std::map<std::string, int> backups;
  for (const auto& entry : fs::recursive_directory_iterator(path("B")))
    if (entry.is_regular_file())
      ++backups[fs::canonical("/" + fs::relative(entry.path(), path("B/root")).string())];
  for (const auto& [file, count] : backups)
    EXPECT_EQ(count, 1) << file << " has more than one backup";
  EXPECT_EQ(backups.size(), drafts().size());
  std::map<std::string, int> otherPaths;
  for (const std::string& file : passedOver)
    ++otherPaths[fs::canonical(file)];
  // Four paths reach a draft of Z/1: its own, through "nebenan", and through "zurueck" from either.
  EXPECT_EQ(otherPaths[path("Z/1/Welle.dft")], 3);
  EXPECT_EQ(otherPaths.count(path("Z/2/Welle.dft")), 0u);
}

// Drafts edited since a first run backed them up (its saves refused): with random faults, no draft ever
// gets the older backup back; each ends as the user left it or as a run without faults makes of that,
// and the older backups stay the originals.
TEST_F(Soak, RandomFaultsNeverPutBackABackupOfAnOlderState) {
  const auto before = contents();
  faultsOfStarts(std::vector<std::string>(10, "--fail Document:Save"));
  const auto guarded = [&](const std::string& seconds) {
    return std::vector<std::string>{"--backup", path("B"), "--verify", "--timeout", seconds};
  };
  ASSERT_EQ(batch(guarded("60")).status, 1);
  for (const auto& [file, content] : before)
    writeFile(fs::relative(file, root).string(), edited(content));
  learnCleanResults();
  faultsOfStarts(randomFaults(drafts().size() / 2));
  const Result run = batch(guarded("1"));
  EXPECT_TRUE(run.status == 1 || run.status == 3) << run.errors;
  for (const auto& [file, content] : contents()) {
    EXPECT_TRUE(content == originals.at(file) || content == exchanged.at(file))
        << file << (content == before.at(file) ? " has the older backup back" : " is half done");
    EXPECT_EQ(readFile(path("B/root") + file), before.at(file));
  }
}

}  // namespace

namespace {

class KilledBatch : public safety_tests::SafetyWorld {
 protected:
  KilledBatch() : SafetyWorld(4) {}
};

// SorvaneBatch itself killed at random moments (in a child process, as a kill or a power cut would end
// it) and started again with the same journal until it finishes: no draft is ever half done, every line
// of the journal is whole but perhaps the last, and the run ends with every draft exchanged.
TEST_F(KilledBatch, JournalSurvivesKillsAndTheRunsFinishTheDrafts) {
  learnCleanResults();
  const std::vector<std::string> guarded{"--backup",  path("B"),       "--verify",
                                         "--journal", path("journal"), "--quiet"};
  std::mt19937 random(7);
  int finished = -1;
  for (int attempt = 0; attempt < 40 && finished < 0; ++attempt) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(batch(guarded).status);
    std::this_thread::sleep_for(std::chrono::milliseconds(100 + random() % 600));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) finished = WEXITSTATUS(status);
    for (const auto& [file, content] : contents()) {
      ASSERT_TRUE(originals.count(file) > 0) << file << " is no draft of the test";
      ASSERT_TRUE(content == originals.at(file) || content == exchanged.at(file)) << file << " is half done";
    }
    std::istringstream lines(readFile(path("journal")));
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);)
      all.push_back(line);
    for (std::size_t index = 0; index + 1 < all.size(); ++index)
      EXPECT_FALSE(nlohmann::json::parse(all[index], nullptr, false).is_discarded()) << all[index];
  }
  const Result last = batch(guarded);
  EXPECT_EQ(last.status, 0) << last.errors;
  EXPECT_EQ(contents() == exchanged, true) << "the runs after the kills finished every draft";
}

// Without a journal nothing tells a rerun what a killed run was doing: the application it started keeps
// the half-changed document open. Every run (killed at random moments again) refuses such a draft as
// "open in Solid Edge" and leaves its file alone; once that application is gone, a run finishes them.
TEST_F(KilledBatch, WithoutAJournalADraftLeftOpenIsRefusedAndItsFileLeftAlone) {
  learnCleanResults();
  const std::vector<std::string> guarded{"--backup", path("B"),  "--verify",
                                         "--quiet",  "--report", path("report.json")};
  const auto wholeOrExchanged = [&] {
    for (const auto& [file, content] : contents())
      ASSERT_TRUE(content == originals.at(file) || content == exchanged.at(file)) << file << " is half done";
  };
  std::mt19937 random(5);
  for (int attempt = 0; attempt < 10; ++attempt) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(batch(guarded).status);
    // Killed while the application has one of the drafts open, however slowly this machine gets there
    // (a fixed delay found none open on a loaded machine under the sanitizers).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline &&
           edgeSim({"list"}).output.find(path("Z")) == std::string::npos)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 200));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    wholeOrExchanged();
  }
  const auto killed = contents();
  const Result beside = batch(guarded);
  wholeOrExchanged();
  const auto after = contents();
  std::size_t refused = 0;
  for (const auto& [file, draft] : reported(path("report.json"))) {
    const std::string message = draft["message"];
    if (message.find("open in Solid Edge") == std::string::npos) continue;
    ++refused;
    EXPECT_EQ(draft["status"], "failed") << file;
    EXPECT_TRUE(after.at(file) == killed.at(file)) << file << " was refused but its file changed";
  }
  EXPECT_GT(refused, 0u) << "a killed run left no document open: " << beside.errors;
  EXPECT_EQ(beside.status, 1) << beside.errors;

  endServerLeftRunning();
  const Result last = batch(guarded);
  EXPECT_EQ(last.status, 0) << last.errors;
  EXPECT_EQ(contents() == exchanged, true) << "a run with a new application finished every draft";
}

}  // namespace
