#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "WindowFixture.h"
#include "edgesim/Instance.h"
#include "run/RunGlobals.h"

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

// With [Report] Pictures=DIR the batch writes each draft's sheet pictures and a page beside them, and
// the log's last line names the page; without it, neither.
TEST_F(BatchRun, PicturesAndAPageWhenTheConfigurationAsksForThem) {
  const std::string pictures = makeFolder("pictures");
  writeIni("[Folder]\n" + folder + "\n[Report]\nPictures=" + pictures + "\n");
  window().queueAnswer(MessageAnswer::Ok);
  window().click("cmdAuto");

  const std::string page = pictures + native("/") + "Sorvane.html";
  const std::string text = readFile(page);
  EXPECT_EQ(logLines().back(), nls("modMain.logPage", {page})) << ::testing::PrintToString(logLines());
  EXPECT_NE(text.find("ROWS.push({\"b\":"), std::string::npos);
  for (const char* name : {"a.dft", "b.dft", "c.dft"})
    EXPECT_NE(text.find(std::string(name) + "\""), std::string::npos) << name;
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(pictures))
    files += entry.path().filename().string().rfind("a-", 0) == 0 ? 1 : 0;
  EXPECT_EQ(files, 2u) << "a.dft's sheet before and after";

  writeIni("[Folder]\n" + folder + "\n");
  window().queueAnswer(MessageAnswer::Ok);
  window().click("cmdAuto");
  EXPECT_EQ(logLines().back(), nls("modMain.endLogMsg", {date(), time()}));
}

// The numbers of [Commands] reach the window's runs: a line that is no whole number stops the run before
// any application is contacted, naming the line; a paste number without effect fails every draft unsaved.
TEST_F(BatchRun, TheConfigurationsCommandsStopTheRunOrFailEveryDraftUnsaved) {
  const std::string draft = folder + native("/a.dft");
  const std::string before = readFile(draft);
  writeIni("[Folder]\n" + folder + "\n[Commands]\nPaste=zehn\n");
  window().click("cmdAuto");
  EXPECT_EQ(messageLine(), nls("modMain.invCommand", {"Paste=zehn", configFolder + native("/Sorvane.ini")}));
  EXPECT_EQ(host->startCount(), 0);

  writeIni("[Folder]\n" + folder + "\n[Commands]\nPaste=11099\nEffectWait=1\n");
  window().queueAnswer(MessageAnswer::Ok);
  window().click("cmdAuto");
  EXPECT_EQ(readFile(draft), before);
  std::size_t failed = 0;
  for (const std::string& line : logLines())
    failed += line.find("No effect of the paste command 11099 within 1 s") != std::string::npos;
  EXPECT_GE(failed, 2u) << "a.dft and c.dft: " << ::testing::PrintToString(logLines());
  EXPECT_EQ(edgesim::showFile(folder + native("/c.dft")).find("new frame"), std::string::npos);
}

// The window's controls during a batch, call by call: the progress counts the files.
TEST_F(BatchRun, TheWindowFollowsTheRunFileByFile) {
  const std::size_t before = window().calls().size();
  window().queueAnswer(MessageAnswer::Ok);
  window().click("cmdAuto");
  const std::vector<std::string> calls(window().calls().begin() + before, window().calls().end());
  const std::vector<std::string> expected = {"setText lblProc=Files processed",
                                             "setVisible frmErr=0",
                                             "setVisible frmErr=0",
                                             "setText minSheet=0",
                                             "setText maxSheet=0",
                                             "setVisible frmErr=0",
                                             "showMessage " + nls("modMain.warnExch", {"\r\n"}) + " -> Ok",
                                             "setVisible frmErr=0",
                                             "setProgressMinimum PBar1=0",
                                             "setProgressValue PBar1=0",
                                             "setProgressMaximum PBar1=3",
                                             "setText maxSheet=3",
                                             "setProgressValue PBar1=1",
                                             "setText minSheet=1",
                                             "setProgressValue PBar1=2",
                                             "setText minSheet=2",
                                             "setProgressValue PBar1=3",
                                             "setText minSheet=3",
                                             "setText frmErr=End of Run",
                                             "setVisible frmErr=1",
                                             "setProgressValue PBar1=0"};
  EXPECT_EQ(calls, expected);
}

TEST_F(BatchRun, ATemplateThatCannotBeOpenedEndsTheBatchAsFailed) {
  writeFile(templateFile, "not an EdgeSim file");
  window().queueAnswer(MessageAnswer::Ok);
  window().click("cmdAuto");
  const std::string prefix = "modMain.noOpenTempl " + templateFile + "|";
  EXPECT_EQ(messageLine().rfind(prefix, 0), 0u) << messageLine();
  EXPECT_GT(messageLine().size(), prefix.size());
  const auto lines = logLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], messageLine());
  EXPECT_EQ(edgesim::showFile(folder + "/a.dft").find("new frame"), std::string::npos);
}

TEST_F(BatchRun, ALogThatFillsTheDiskIsSaidOnceWhenTheRunEnds) {
  fillDiskAfter(4);
  window().queueAnswer(MessageAnswer::Ok);
  window().click("cmdAuto");

  const std::string incomplete = nls("modMain.logIncomplete", {logPath(), "No space left on device"});
  EXPECT_EQ(messageLine(), incomplete);
  const auto boxes = messageTexts();
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), incomplete), 1);
  EXPECT_EQ(boxes.back(), incomplete);
  EXPECT_EQ(logLines().size(), 5u) << "the four writes that found room, the first of two lines";
  for (const char* name : {"a.dft", "c.dft"})
    EXPECT_NE(edgesim::showFile(folder + "/" + name).find("new frame"), std::string::npos) << name;

  // With room again the next run has nothing to say about its log.
  fillDiskAfter(-1);
  window().queueAnswer(MessageAnswer::Ok);
  window().click("cmdAuto");
  EXPECT_EQ(messageLine(), "End of Run");
  EXPECT_EQ(messageTexts().size(), boxes.size() + 1) << "only the confirmation";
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

TEST_F(BatchRun, LeavesNothingOpenThatItOpened) {
  std::string part = draftJson({{"A3"}});
  part.replace(part.find(R"("type": 2)"), 9, R"("type": 1)");
  writeFile(folder + "/teil.dft", part);
  auto running = runEdgeSim();
  start();
  useTemplate(draftJson({{"A3", 31, "new frame"}}));
  window().queueAnswer(MessageAnswer::Ok);
  window().click("cmdAuto");
  EXPECT_EQ(form->documentList().size(), 4u);
  EXPECT_TRUE(running->documentNames().empty());
  EXPECT_EQ(readFile(folder + "/teil.dft"), part);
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
