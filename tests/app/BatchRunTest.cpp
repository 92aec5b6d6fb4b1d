/*
 * Drives whole batch runs over a folder with two valid drafts and one broken file, and reads the
 * results back from disk, from the window and from the log. SetUp gives the template the text "new
 * frame" and the valid drafts "old frame", so a search for either text tells whether a draft was
 * exchanged. The tests differ in where the application comes from: started by the run, already
 * running, or not startable.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "WindowFixture.h"
#include "app/globals.h"
#include "edgesim/Instance.h"

using sorvane_tests::native;

namespace {

using platform::MessageAnswer;

// cmdAuto end to end: EdgeSim is started in process by the exchange object when none runs.
class BatchRun : public WindowFixture {
 protected:
  void SetUp() override {
    start();
    useTemplate(draftJson({{"A3", 31, "new frame"}}));
    folder = makeFolder("drawings");
    for (const char* name : {"a.dft", "c.dft"})
      writeFile(folder + native("/") + name, draftJson({{"A3", 31, "old frame"}}));
    // The broken file must neither stop the run nor be changed; it still counts as one of the
    // three listed documents.
    writeFile(folder + native("/b.dft"), "not an EdgeSim file");
    writeIni("[Folder]\n" + folder + "\n");
  }
  std::string folder;
};

TEST_F(BatchRun, ChangesEveryDraftOnDiskAndGoesOnPastOneThatFails) {
  // Taken before the click, because the log head carries the time at which the run starts, while
  // the end line is compared with the time after it.
  const std::string header = nls("modMain.logHead", {date(), time()});
  window().queueAnswer(MessageAnswer::Ok);
  window().click("cmdAuto");

  EXPECT_EQ(host->startCount(), 1);
  ASSERT_NE(edgeSim, nullptr);
  EXPECT_TRUE(edgeSim->hasQuit());  // started by the run, so ended with it
  for (const char* name : {"a.dft", "c.dft"}) {
    const std::string shown = edgesim::showFile(folder + native("/") + name);
    EXPECT_NE(shown.find("new frame"), std::string::npos) << name << "\n" << shown;
    EXPECT_EQ(shown.find("old frame"), std::string::npos) << name;
  }
  EXPECT_EQ(readFile(folder + native("/b.dft")), "not an EdgeSim file");
  EXPECT_EQ(window().text("lblProc"), "Files processed");
  EXPECT_EQ(window().text("minSheet"), "3");
  EXPECT_EQ(window().text("maxSheet"), "3");
  EXPECT_EQ(window().progressValue("PBar1"), 0);
  EXPECT_EQ(messageLine(), "End of Run");
  EXPECT_GE(window().pendingEventRuns(), 3);
  EXPECT_EQ(form->documentList().size(), 3u);
  EXPECT_EQ(globals::objDraft, nullptr);

  const auto lines = logLines();
  const std::vector<std::string> expectedStart = {"",
                                                  std::string(30, '='),
                                                  header,
                                                  "modMain.logUseForm",
                                                  nls("modMain.logUseTempl", {templateFile}),
                                                  "",
                                                  "",
                                                  " ",
                                                  "modMain.logPathes",
                                                  nls("modMain.procPath", {folder})};
  ASSERT_GE(lines.size(), expectedStart.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expectedStart.size()), expectedStart);
  EXPECT_EQ(lines.back(), nls("modMain.endLogMsg", {date(), time()}));
}

// An application that was running before the run is left running, unlike the one in the test
// above, which the run started and therefore quits. start() and useTemplate() are repeated once
// EdgeSim runs.
TEST_F(BatchRun, AttachesToARunningSolidEdge) {
  auto running = runEdgeSim();
  start();
  useTemplate(draftJson({{"A3", 31, "new frame"}}));
  window().queueAnswer(MessageAnswer::Ok);
  window().click("cmdAuto");
  EXPECT_EQ(host->startCount(), 0);
  EXPECT_FALSE(running->hasQuit());
  EXPECT_NE(edgesim::showFile(folder + native("/c.dft")).find("new frame"), std::string::npos);
  EXPECT_EQ(messageLine(), "End of Run");
}

// The host is replaced before start(). The first box is the confirmation, so the error is the
// second. rfind with position 0 compares the beginning only, as the text after the prefix is left
// open.
TEST_F(BatchRun, SolidEdgeThatCannotBeStartedIsReported) {
  host = std::make_shared<edgesim::InProcessHost>();
  start();
  useTemplate(draftJson({{"A3"}}));
  window().queueAnswer(MessageAnswer::Ok);
  window().click("cmdAuto");
  ASSERT_EQ(window().messages().size(), 2u);
  EXPECT_EQ(window().messages()[1].request.text.rfind("Error during init of clsSolidEdgeDraft: ", 0), 0u);
  EXPECT_EQ(messageLine(), "End of Run");
  EXPECT_EQ(edgesim::showFile(folder + native("/a.dft")).find("new frame"), std::string::npos);
}

}  // namespace
