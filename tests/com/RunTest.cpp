#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "solidedge/com/ComFailure.h"
#include "tests/com/ComRunWorld.h"

namespace com_tests {
namespace {

using platform::MessageAnswer;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class InteractiveRun : public ComRunWorld {
 protected:
  void changesTheActiveDraftAndLeavesItOpenAndUnsaved(const std::vector<std::string>& serveOptions,
                                                      bool realClock);
};

TEST_F(InteractiveRun, ChangesTheActiveDraftAndLeavesItOpenAndUnsaved) {
  changesTheActiveDraftAndLeavesItOpenAndUnsaved({}, false);
}

// The run waits for each effect of an application whose commands take effect late.
TEST_F(InteractiveRun, ChangesTheActiveDraftAlikeWhenCommandsTakeEffectLate) {
  changesTheActiveDraftAndLeavesItOpenAndUnsaved({"--command-latency", "300"}, true);
}

void InteractiveRun::changesTheActiveDraftAndLeavesItOpenAndUnsaved(
    const std::vector<std::string>& serveOptions, bool realClock) {
  writeDraft("Zeichnungen\\Plan.dft", "ALT-A3");
  const std::string draft = path("Zeichnungen\\Plan.dft");
  const std::string before = readFile(draft);
  std::vector<std::string> options = {"--open", draft};
  options.insert(options.end(), serveOptions.begin(), serveOptions.end());
  startEdgeSim(options);
  startWindow(realClock);
  window->queueAnswer(MessageAnswer::Ok);  // the warning before the run defaults to Cancel
  window->click("cmdStart");

  EXPECT_EQ(messageLine(), languageText("modMain.endMsg")) << logText();
  EXPECT_EQ(readFile(draft), before);  // unsaved
  const std::string open = runEdgeSim({"list"}).output;
  EXPECT_TRUE(contains(open, draft)) << open;
  EXPECT_FALSE(contains(open, templateFile)) << open;  // the template was closed
  EXPECT_TRUE(server->running());                      // attached, so it keeps running

  ASSERT_EQ(runEdgeSim({"save", draft}).exitCode, 0u);
  const std::string shown = runEdgeSim({"show", draft}).output;
  EXPECT_TRUE(contains(shown, "\"NEU-A3\"")) << shown;
  EXPECT_FALSE(contains(shown, "\"ALT-A3\"")) << shown;
}

// Drafts below two folder entries, with a tree, a folder given twice, a missing folder and a file that
// only looks like a draft.
class BatchRun : public ComRunWorld {
 protected:
  void SetUp() override {
    writeDraft("Zeichnungen\\A.dft", "ALT-A");
    writeDraft("Zeichnungen\\Sub\\B.dft", "ALT-B");
    writeDraft("Einzeln\\C.dft", "ALT-C");
    writeDraft("Zeichnungen\\A.dft.bak", "ALT-BAK");
    writeIni("[Folder]\n" + path("Zeichnungen") + "\\*\n" + path("Zeichnungen\\Sub") + "\n" + path("Fehlt") +
             "\n" + path("Einzeln") + "\n" + path("Einzeln") + "\n");
    drafts = {path("Zeichnungen\\A.dft"), path("Zeichnungen\\Sub\\B.dft"), path("Einzeln\\C.dft")};
  }

  void expectEveryDraftExchanged() {
    for (const std::string& draft : drafts) {
      const ProgramResult shown = runEdgeSim({"show", draft});
      EXPECT_EQ(shown.exitCode, 0u) << draft;
      EXPECT_TRUE(contains(shown.output, "\"NEU-A3\"")) << shown.output;
      EXPECT_FALSE(contains(shown.output, "\"ALT-")) << shown.output;
      EXPECT_TRUE(contains(shown.output, "Neu.dft")) << shown.output;  // summary information's template
    }
    EXPECT_TRUE(contains(readFile(path("Zeichnungen\\A.dft.bak")), "ALT-BAK"));
  }

  std::vector<std::string> drafts;
};

TEST_F(BatchRun, StartsEdgeSimWhenNoneRunsAndQuitsItAtTheEnd) {
  startWindow();
  ASSERT_FALSE(applicationRuns());
  window->click("cmdAuto");  // the warning defaults to OK
  EXPECT_EQ(messageLine(), "End of Run") << logText();
  expectEveryDraftExchanged();
  const std::string log = logText();
  EXPECT_TRUE(contains(log, languageText("modMain.noPath", {path("Fehlt")}))) << log;
  EXPECT_TRUE(contains(log, languageText("modMain.dupPath", {path("Einzeln")}))) << log;
  EXPECT_TRUE(waitUntil([] { return !applicationRuns(); })) << "the EdgeSim the run started still runs";
}

TEST_F(BatchRun, KeepsARunningEdgeSimRunning) {
  startEdgeSim();
  startWindow();
  window->click("cmdAuto");
  EXPECT_EQ(messageLine(), "End of Run") << logText();
  expectEveryDraftExchanged();
  EXPECT_TRUE(server->running());
  EXPECT_TRUE(applicationRuns());
}

// The run waits for each effect of an application whose commands take effect late.
TEST_F(BatchRun, ExchangesEveryDraftAlikeWhenCommandsTakeEffectLate) {
  startEdgeSim({"--command-latency", "300"});
  startWindow(true);
  window->click("cmdAuto");
  EXPECT_EQ(messageLine(), "End of Run") << logText();
  expectEveryDraftExchanged();
}

// Wine keeps the class factory of a killed server until its wineserver ends (the test's wrapper ends it),
// so this test does not start a second EdgeSim after the kill.
TEST_F(BatchRun, EdgeSimKilledInTheMiddleEndsTheRunWithTheFailureLoggedAndNoDraftCorrupted) {
  startEdgeSim();
  startWindow();
  bool killed = false;
  window->onPendingEvents([&] {
    if (killed) return;
    for (const std::string& draft : drafts) {
      if (!contains(readFile(draft), "NEU-A3")) continue;
      server->kill();
      killed = true;
      return;
    }
  });
  window->click("cmdAuto");
  ASSERT_TRUE(killed);
  window->onPendingEvents({});
  const std::string log = logText();
  EXPECT_TRUE(contains(log, languageText("modMain.endLogMsg").substr(0, 10))) << log;
  EXPECT_TRUE(contains(log, languageText("clsSed.methodFail", {"ersetzeHintergrundblaetter"}))) << log;
  int untouched = 0;
  for (const std::string& draft : drafts) {
    EXPECT_EQ(runEdgeSim({"show", draft}).exitCode, 0u) << draft;
    untouched += contains(readFile(draft), "ALT-") ? 1 : 0;
  }
  EXPECT_GE(untouched, 1);  // the run stopped exchanging after the kill
}

TEST_F(BatchRun, ABusyEdgeSimIsWaitedForWithinTheLimit) {
  startEdgeSim({"--busy", "Documents:6:5"});
  startWindow();
  window->click("cmdAuto");
  EXPECT_EQ(messageLine(), "End of Run") << logText();
  expectEveryDraftExchanged();
}

// Every save is rejected for longer than ComHost waits: each draft is closed unsaved, the failure logged.
TEST_F(BatchRun, ABusyEdgeSimBeyondTheLimitFailsTheSaveWithTheRejection) {
  startEdgeSim({"--busy", "Document:Save"});
  startWindow();
  window->click("cmdAuto");
  const std::string log = logText();
  const std::string rejection = solidedge::com::systemText(RPC_E_CALL_REJECTED);
  const std::string shownCode = std::to_string(0x80010001u ^ 0x80040000u);  // without the facility bits
  EXPECT_TRUE(contains(log, languageText("clsSed.noUpdte", {shownCode, rejection}))) << log;
  for (const std::string& draft : drafts)
    EXPECT_TRUE(contains(readFile(draft), "ALT-")) << draft;
}

}  // namespace
}  // namespace com_tests
