/*
 * Checks how clsSystem3 counts, finds and ends processes, measures time, pauses, and waits for a
 * command. Apart from one test with a real program, everything runs on the fakes of TestPlatform,
 * whose clock records sleeps instead of spending real time. A test that swaps a service does so
 * before it makes the clsSystem3 object. The wait tests join both halves: listed processes are
 * ended, the command is started, and its end is looked for in steps of the clock.
 */
#include "support/clsSystem3.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/Factory.h"
#include "platform/ServiceError.h"
#include "platform/testing/TestPlatform.h"

using platform::LocalTime;
using platform::testing::FakeProcessService;
using platform::testing::TestPlatform;

namespace {

// Processes that survive every termination, as one the user may not end.
class ImmortalProcesses : public FakeProcessService {
 public:
  // Counts the attempt and reports failure without calling the base, so the process stays in the
  // list and the caller finds it again.
  bool terminate(std::uint32_t, std::int32_t) override {
    ++terminateCalls;
    return false;
  }
  int terminateCalls = 0;
};

}  // namespace

TEST(clsSystem3Census, CountsByCaseSensitivePatternAndFindsByNameIgnoringCase) {
  TestPlatform test;
  clsSystem3 system(test.services);
  const std::uint32_t edge = test.processes->add("Edge.exe");
  test.processes->add("edge.exe");
  test.processes->add("EdgeSim");
  // Edge.exe and EdgeSim fit, edge.exe does not because of its small e.
  EXPECT_EQ(system.liefereProzessAnzahl("Edge*"), 2);
  EXPECT_EQ(system.liefereProzessAnzahl("Sorvane*"), 0);
  // Unlike the count, the search by name ignores case. edge.exe would fit too, but the process
  // added first is the one returned.
  EXPECT_EQ(system.liefereProzessID("EDGE.EXE"), static_cast<std::int32_t>(edge));
  // The star is no wildcard in this search; the name has to match in full.
  EXPECT_EQ(system.liefereProzessID("Edge*"), 0);
  EXPECT_EQ(system.liefereProzessName(static_cast<std::int32_t>(edge)), "Edge.exe");
  EXPECT_EQ(system.liefereProzessName(999999), "");

  // Without a process list the answers are 0 and an empty text, the same as for no match, and
  // nothing is thrown.
  test.processes->setSnapshotFails(true);
  EXPECT_EQ(system.liefereProzessAnzahl("*"), 0);
  EXPECT_EQ(system.liefereProzessID("Edge.exe"), 0);
  EXPECT_EQ(system.liefereProzessName(static_cast<std::int32_t>(edge)), "");
}

TEST(clsSystem3Census, RealProcessListIsCaseSensitive) {
  if (platform::pathsIgnoreCase()) GTEST_SKIP() << "process names compare without regard to case here";
  TempFolder folder;
  const std::string program = folder.file("Edgetest");
  // A copy of sleep under its own name gives a process that can be told apart from others on the
  // machine.
  std::filesystem::copy_file("/bin/sleep", program);
  const platform::Services services = platform::createServices("SorvaneTest");
  clsSystem3 system(services);

  // exec puts the program in place of the shell, so the id returned by start stays valid for it.
  // Until then the id still shows the shell's name.
  const auto id = static_cast<std::int32_t>(services.processes->start("exec '" + program + "' 60"));
  bool seen = false;
  // Waits at most 200 * 10 ms, which is two seconds, besides the time the lookups take.
  for (int i = 0; i < 200 && !seen; ++i) {  // until the shell has become the program
    seen = system.liefereProzessName(id) == "Edgetest";
    if (!seen) usleep(10000);
  }
  ASSERT_TRUE(seen);
  // Other programs whose names begin with Edge may be running, so the count is a lower bound.
  EXPECT_GE(system.liefereProzessAnzahl("Edge*"), 1);
  EXPECT_GE(system.liefereProzessAnzahl("Edget*"), 1);
  EXPECT_EQ(system.liefereProzessAnzahl("edget*"), 0);
  EXPECT_NE(system.liefereProzessID("EDGETEST"), 0);

  system.killProzessID(id);
  bool gone = false;
  for (int i = 0; i < 500 && !gone; ++i) {  // the snapshot reaps the ended child
    gone = system.liefereProzessName(id).empty();
    if (!gone) usleep(10000);
  }
  EXPECT_TRUE(gone);
}

TEST(clsSystem3Time, TimeStampRunsOnAcrossMidnight) {
  TestPlatform test;
  clsSystem3 system(test.services);
  test.clock->set(LocalTime{2024, 12, 31, 23, 59, 59.0});
  const double before = system.TimeStamp();
  // The time stamp counts in days while its argument is in seconds, hence the division by 86400.
  EXPECT_NEAR(system.TimeStamp(1.5) - before, 1.5 / 86400, 1e-9);
  // From 23:59:59 to 00:00:01 the stamp grows by two seconds. A stamp made of the time of day
  // alone would fall back at midnight.
  test.clock->set(LocalTime{2025, 1, 1, 0, 0, 1.0});
  EXPECT_NEAR(system.TimeStamp() - before, 2.0 / 86400, 1e-9);
  // 45657 is the day number of 31 December 2024, and 86399 are the seconds passed since its
  // midnight.
  EXPECT_NEAR(before, 45657.0 + 86399.0 / 86400, 1e-9);
}

TEST(clsSystem3Time, PauseSleepsWholeStepsAndRunsEvents) {
  struct Case {
    double seconds;
    bool events;
    std::size_t sleeps;
  };
  // A pause goes in steps of 100 ms until the time is reached, so 0.25 seconds take three steps
  // and last 0.3. Zero and negative times do not sleep at all.
  for (const Case c : {Case{0.1, true, 1}, Case{0.25, true, 3}, Case{0.25, false, 3}, Case{0, true, 0},
                       Case{-5, false, 0}}) {
    TestPlatform test;
    clsSystem3 system(test.services);
    system.Pause(c.seconds, c.events);
    EXPECT_EQ(test.clock->sleeps().size(), c.sleeps) << c.seconds;
    for (const std::int32_t sleep : test.clock->sleeps())
      EXPECT_EQ(sleep, 100);
    // With events switched on, they run once for each sleep; otherwise they do not run.
    EXPECT_EQ(test.window->pendingEventRuns(), c.events ? static_cast<int>(c.sleeps) : 0) << c.seconds;
  }
}

TEST(clsSystem3Time, PauseWithoutWindowStillSleeps) {
  TestPlatform test;
  // The pause must check for a window before it runs events; the two sleeps happen either way.
  test.services.window = nullptr;
  clsSystem3 system(test.services);
  system.Pause(0.2, true);
  EXPECT_EQ(test.clock->sleeps().size(), 2U);
}

TEST(clsSystem3Time, PauseFollowsTheWallClock) {
  TestPlatform test;
  clsSystem3 system(test.services);
  bool movedBack = false;
  // The clock is set back by half a second once, during the first sleep. The end time stays fixed,
  // so 0.2 + 0.5 = 0.7 seconds have to pass, which are seven steps of 100 ms.
  test.clock->onSleep([&] {
    if (!movedBack) test.clock->advanceSeconds(-0.5);
    movedBack = true;
  });
  system.Pause(0.2, false);
  EXPECT_EQ(test.clock->sleeps().size(), 7U);
}

TEST(clsSystem3Wait, DeadlineZeroGivesFalseAfterOneStepAndEndsListedProcessesBeforeAndAfter) {
  TestPlatform test;
  clsSystem3 system(test.services);
  for (int i = 0; i < 3; ++i)
    test.processes->add("Viewer");
  test.processes->add("Other");

  // Even with no time allowed, one full step of 10000 ms passes before the wait gives up. The list
  // entry "viewer" also ends processes named "Viewer", so case is ignored.
  EXPECT_FALSE(system.warteAufProzess("Viewer --print a.dft", 0, {"viewer"}));
  ASSERT_EQ(test.processes->started().size(), 1U);
  EXPECT_EQ(test.clock->sleptMilliseconds(), 10000);
  EXPECT_EQ(test.processes->terminated().size(), 4U) << "three before the start, the started one after";
  EXPECT_EQ(test.processes->terminated().back().id, test.processes->started().front().id);
  EXPECT_EQ(system.liefereProzessAnzahl("Other"), 1);
}

TEST(clsSystem3Wait, ACommandThatEndsGivesTrueAtTheNextStep) {
  TestPlatform test;
  clsSystem3 system(test.services);
  const double start = system.TimeStamp();
  // The command ends a little after three seconds, but this is noticed at the end of the
  // ten-second step. The result is true, and with an empty list no process is ended.
  test.processes->endsWhen(
      [&](const FakeProcessService::Started&) { return system.TimeStamp() > start + 3.0 / 86400; });

  EXPECT_TRUE(system.warteAufProzess("convert a b", 1, {}));
  EXPECT_EQ(test.clock->sleptMilliseconds(), 10000);
  EXPECT_TRUE(test.processes->terminated().empty());
}

TEST(clsSystem3Wait, AStartFailureReachesTheCaller) {
  TestPlatform test;
  clsSystem3 system(test.services);
  test.processes->add("Viewer");
  test.processes->setStartFails(true);
  // The Viewer is ended before the start is tried, so it is gone although the command never ran.
  // The exception passes through unchanged.
  EXPECT_THROW(system.warteAufProzess("missing", 1, {"Viewer"}), platform::ServiceError);
  EXPECT_EQ(system.liefereProzessAnzahl("Viewer"), 0);
}

TEST(clsSystem3Wait, ASurvivingProcessIsGivenUp) {
  TestPlatform test;
  auto immortal = std::make_shared<ImmortalProcesses>();
  immortal->add("Stubborn");
  test.services.processes = immortal;
  clsSystem3 system(test.services);
  immortal->endsWhen([](const FakeProcessService::Started&) { return true; });

  // The result speaks for the command alone: it is true although Stubborn is still running. The
  // limit on the tries keeps the wait from hanging on such a process.
  EXPECT_TRUE(system.warteAufProzess("true", 1, {"Stubborn"}));
  EXPECT_EQ(immortal->terminateCalls, 100) << "fifty tries before and fifty after";
}

TEST(clsSystem3Process, KillIgnoresIdsThatAddressGroups) {
  TestPlatform test;
  clsSystem3 system(test.services);
  // For the POSIX kill call, 0 means the caller's own process group and -1 every process it may
  // signal. Such ids must be dropped before they reach the service.
  system.killProzessID(0);
  system.killProzessID(-1);
  EXPECT_TRUE(test.processes->terminated().empty());
  const std::uint32_t id = test.processes->add("x");
  system.killProzessID(static_cast<std::int32_t>(id));
  ASSERT_EQ(test.processes->terminated().size(), 1U);
  EXPECT_EQ(test.processes->terminated().front().exitCode, 1);
}

TEST(clsSystem3Process, UserNameIsTrimmedAndUpperCase) {
  TestPlatform test;
  clsSystem3 system(test.services);
  // The blanks around the name are removed as well as the case changed; an empty name stays empty.
  test.processes->setUserName("  user1 ");
  EXPECT_EQ(system.ermittleUserName(), "USER1");
  test.processes->setUserName("");
  EXPECT_EQ(system.ermittleUserName(), "");
}
