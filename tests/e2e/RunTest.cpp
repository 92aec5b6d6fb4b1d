#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/E2eWorld.h"

namespace e2e {
namespace {

using platform::MessageAnswer;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class InteractiveRun : public E2eWorld {};

TEST_F(InteractiveRun, ChangesTheActiveDraftAndLeavesItOpenAndUnsaved) {
  writeDraft("Zeichnungen/Plan.dft", "ALT-A3");
  const std::string draft = path("Zeichnungen/Plan.dft");
  // Kept to prove that the run changes the draft only in EdgeSim's memory and not on disk.
  const std::string before = readFile(draft);
  startEdgeSim({draft});
  startWindow();
  window->queueAnswer(MessageAnswer::Ok);  // the warning before the run defaults to Cancel
  window->click("cmdStart");

  EXPECT_EQ(messageLine(), languageText("modMain.endMsg")) << logText();
  EXPECT_EQ(readFile(draft), before);  // unsaved
  const std::string open = edgeSim({"list"}).output;
  EXPECT_TRUE(contains(open, draft)) << open;
  EXPECT_FALSE(contains(open, templateFile)) << open;  // the template was closed
  EXPECT_TRUE(edgeSimAnswers());                       // attached, so it keeps running

  // What the run left in memory shows once the user saves.
  ASSERT_EQ(edgeSim({"save", draft}).exitCode, 0);
  const std::string shown = edgeSim({"show", draft}).output;
  EXPECT_TRUE(contains(shown, "\"NEU-A3\"")) << shown;
  EXPECT_FALSE(contains(shown, "\"ALT-A3\"")) << shown;
  EXPECT_TRUE(contains(logText(), languageText("modMain.logUseTempl", {templateFile})));
}

// Drafts below two folder entries, with a tree, a folder given twice, a missing folder and a file that
// only looks like a draft.
class BatchRun : public E2eWorld {
 protected:
  void SetUp() override {
    writeDraft("Zeichnungen/A.dft", "ALT-A");
    writeDraft("Zeichnungen/Sub/B.dft", "ALT-B");
    writeDraft("Einzeln/C.dft", "ALT-C");
    // Ends in .bak, so the run has to pass it over; expectEveryDraftExchanged checks that its old
    // text is still there.
    writeDraft("Zeichnungen/A.dft.bak", "ALT-BAK");
    writeIni("[Folder]\n" + path("Zeichnungen") + "/*\n" + path("Zeichnungen/Sub") + "\n" + path("Fehlt") +
             "\n" + path("Einzeln") + "\n" + path("Einzeln") + "\n");
    drafts = {path("Zeichnungen/A.dft"), path("Zeichnungen/Sub/B.dft"), path("Einzeln/C.dft")};
  }

  void expectEveryDraftExchanged() {
    for (const std::string& draft : drafts) {
      const ProgramResult shown = edgeSim({"show", draft});
      EXPECT_EQ(shown.exitCode, 0) << draft;
      EXPECT_TRUE(contains(shown.output, "\"NEU-A3\"")) << shown.output;
      // The common start of the old texts matches ALT-A, ALT-B and ALT-C alike.
      EXPECT_FALSE(contains(shown.output, "\"ALT-")) << shown.output;
      EXPECT_TRUE(contains(shown.output, "Neu.dft")) << shown.output;  // summary information's template
    }
    EXPECT_TRUE(contains(readFile(path("Zeichnungen/A.dft.bak")), "ALT-BAK"));
  }

  void expectFolderPartLogged() {
    const std::string log = logText();
    EXPECT_TRUE(contains(log, languageText("modMain.noPath", {path("Fehlt")}))) << log;
    EXPECT_TRUE(contains(log, languageText("modMain.dupPath", {path("Zeichnungen/Sub")}))) << log;
    EXPECT_TRUE(contains(log, languageText("modMain.dupPath", {path("Einzeln")}))) << log;
  }

  std::vector<std::string> drafts;
};

TEST_F(BatchRun, StartsEdgeSimWhenNoneRunsAndQuitsItAtTheEnd) {
  startWindow();
  // Proves that no EdgeSim answers yet, so the one the run uses must be its own.
  ASSERT_FALSE(edgeSimAnswers());
  window->click("cmdAuto");  // the warning defaults to OK
  EXPECT_EQ(messageLine(), "End of Run") << logText();
  expectEveryDraftExchanged();
  expectFolderPartLogged();
  // Polled, because the process may need a moment to go after the run has reported its end.
  EXPECT_TRUE(waitUntil([&] { return !edgeSimAnswers(); })) << "the EdgeSim the run started still runs";
}

TEST_F(BatchRun, KeepsARunningEdgeSimRunning) {
  startEdgeSim();
  startWindow();
  window->click("cmdAuto");
  EXPECT_EQ(messageLine(), "End of Run") << logText();
  expectEveryDraftExchanged();
  // The first check covers the process, the second that it still answers requests.
  EXPECT_TRUE(server->running());
  EXPECT_TRUE(edgeSimAnswers());
}

// The run waits for each effect of an application whose commands take effect late.
TEST_F(BatchRun, ExchangesEveryDraftAlikeWhenCommandsTakeEffectLate) {
  startEdgeSim({}, {"--command-latency", "300"});
  startWindow(true);
  window->click("cmdAuto");
  EXPECT_EQ(messageLine(), "End of Run") << logText();
  expectEveryDraftExchanged();
}

// Against an EdgeSim whose members have other numbers than Sorvane's, every member is reached by its name,
// and the run log says once for each kind of object and member that the application's number differs.
TEST_F(BatchRun, WithShiftedIdsEveryDraftIsExchangedAndTheLogNotesEachDifferingNumberOnce) {
  startEdgeSim({}, {"--dispatch-ids", "shifted"});
  startWindow();
  window->click("cmdAuto");
  EXPECT_EQ(messageLine(), "End of Run") << logText();
  expectEveryDraftExchanged();
  std::istringstream log(logText());
  std::vector<std::string> notes;
  for (std::string line; std::getline(log, line);) {
    if (contains(line, "; it is called by its name")) notes.push_back(line);
  }
  EXPECT_THAT(notes, ::testing::Contains(::testing::HasSubstr(
                         "The application gives Application.Documents the dispatch id 1048597, not 21")));
  std::vector<std::string> unique = notes;
  std::sort(unique.begin(), unique.end());
  EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << "a note is written once";
}

TEST_F(BatchRun, EdgeSimKilledInTheMiddleEndsTheRunWithTheFailureLoggedAndNoDraftCorrupted) {
  startEdgeSim();
  startWindow();
  bool killed = false;
  // Called repeatedly during the run. It strikes once, as soon as the first draft on disk holds
  // the new text, so the kill falls between a finished exchange and the remaining ones.
  window->onPendingEvents([&] {
    if (killed) return;
    for (const std::string& draft : drafts) {
      if (!contains(readFile(draft), "NEU-A3")) continue;
      server->kill(SIGKILL);
      // Waits until the process is really gone, so the run does not continue against a dying
      // server.
      server->waitForExit(std::chrono::seconds(30));
      killed = true;
      return;
    }
  });
  window->click("cmdAuto");
  // Without the kill the checks below would prove nothing.
  ASSERT_TRUE(killed);
  // The callback refers to locals of this test, while the window outlives them.
  window->onPendingEvents({});
  const std::string firstRun = logText();
  EXPECT_TRUE(contains(firstRun, languageText("modMain.endLogMsg").substr(0, 10))) << firstRun;
  EXPECT_TRUE(contains(firstRun, languageText("clsSed.methodFail", {"ersetzeHintergrundblaetter"})))
      << firstRun;
  // Each draft must still be readable, exchanged or not. With one exchanged before the kill and
  // two left alone, the count is 2.
  int untouched = 0;
  for (const std::string& draft : drafts) {
    EXPECT_EQ(edgeSim({"show", draft}).exitCode, 0) << draft;
    untouched += contains(readFile(draft), "ALT-") ? 1 : 0;
  }
  EXPECT_GE(untouched, 1);  // the run stopped exchanging after the kill

  // The window is still usable: a second run starts its own EdgeSim and ends cleanly.
  window->click("cmdAuto");
  EXPECT_EQ(messageLine(), "End of Run");
  // The log grows across runs of one window, so cutting off the length of the first part leaves
  // the second run's lines.
  const std::string secondRun = logText().substr(firstRun.size());
  EXPECT_FALSE(contains(secondRun, languageText("clsSed.methodFail", {""}))) << secondRun;
  EXPECT_TRUE(contains(secondRun, languageText("modMain.endLogMsg").substr(0, 10))) << secondRun;
  // The second run meets a mix of exchanged and old drafts and has to leave them all with the new
  // content.
  expectEveryDraftExchanged();
}

}  // namespace
}  // namespace e2e
