#include <gtest/gtest.h>

#include <algorithm>

#include "WindowFixture.h"
#include "run/RunGlobals.h"

using sorvane_tests::native;

namespace {

using platform::MessageAnswer;

// Clicks while a run pauses (the run lets pending window events run).
class Reentrancy : public WindowFixture {
 protected:
  void SetUp() override {
    draftFile = startWithTemplateAndDraft();
    writeIni("[Folder]\n" + root + native("/drawings\n"));
  }
  // Counts runs by the row of thirty "=" signs that heads the log of a run.
  long runsLogged() {
    const auto lines = logLines();
    return std::count(lines.begin(), lines.end(), std::string(30, '='));
  }
  std::string draftFile;
};

TEST_F(Reentrancy, StartClicksDuringARunAreIgnored) {
  edgeSim->openDocument(draftFile);
  int hookRuns = 0;
  bool objectsAliveInHook = true;
  window().onPendingEvents([&] {
    ++hookRuns;
    window().click("cmdStart");
    window().click("cmdAuto");
    // Once false, the flag stays false, so a single moment without the objects is enough to fail
    // the test.
    objectsAliveInHook = objectsAliveInHook && globals::objDraft && globals::objSolidEdge;
  });
  window().queueAnswer(MessageAnswer::Ok);
  window().click("cmdStart");

  EXPECT_GT(hookRuns, 0);
  EXPECT_TRUE(objectsAliveInHook);
  EXPECT_EQ(runsLogged(), 1);
  EXPECT_EQ(window().messages().size(), 1u);  // one confirmation only
  EXPECT_EQ(messageLine(), "modMain.endMsg");
  EXPECT_FALSE(form->runUnderway());

  // After the run the buttons work again.
  window().onPendingEvents({});
  window().queueAnswer(MessageAnswer::Cancel);
  window().click("cmdStart");
  EXPECT_EQ(runsLogged(), 2);
}

TEST_F(Reentrancy, CloseDuringARunWaitsForItsEnd) {
  for (const char* closing : {"cmdCancel", "close button"}) {
    for (const char* button : {"cmdStart", "cmdAuto"}) {
      start();
      useTemplate(draftJson({{"A3", 31, "new frame"}}));
      // An interactive pass leaves its draft open and changed in memory, so it is closed before
      // the next pass.
      for (const auto& name : edgeSim->documentNames())
        edgeSim->closeDocument(name);
      const bool interactive = std::string(button) == "cmdStart";
      if (interactive) edgeSim->openDocument(draftFile);
      bool closedDuringRun = false;
      window().onPendingEvents([&] {
        if (std::string(closing) == "cmdCancel") {
          window().click("cmdCancel");
        } else {
          window().userCloses();
        }
        closedDuringRun = closedDuringRun || !globals::objDraft || !globals::objSystem;
      });
      // Typed after start() and looked up in the stored settings below, which shows that closing
      // late still saves the window's values.
      window().setText("frmNormal", "Vorlage.dft");
      window().queueAnswer(MessageAnswer::Ok);
      window().click(button);
      window().onPendingEvents({});

      EXPECT_FALSE(closedDuringRun) << closing << " " << button;
      EXPECT_TRUE(window().closed()) << closing << " " << button;
      EXPECT_EQ(globals::objSystem, nullptr);  // the close steps ran after the run
      EXPECT_EQ(storedSetting("NormalTemplate"), "Vorlage.dft");
      const auto lines = logLines();
      EXPECT_EQ(lines.back(), nls("modMain.endLogMsg", {date(), time()})) << closing << " " << button;
      if (interactive) {
        EXPECT_EQ(messageLine(), "modMain.endMsg") << closing;
      } else {
        EXPECT_NE(edgesim::showFile(draftFile).find("new frame"), std::string::npos) << closing;
        // The batch run has changed the file on disk, so "old frame" is put back for the next
        // pass.
        writeFile(draftFile, draftJson({{"A3", 31, "old frame"}}));
      }
    }
  }
}

TEST_F(Reentrancy, AFaultOfAnotherKindInARunLeavesTheWindowReadyForTheNext) {
  edgeSim->openDocument(draftFile);
  bool thrown = false;
  window().onPendingEvents([&] {
    if (thrown) return;
    thrown = true;
    throw 42;  // of no kind that a layer below knows
  });
  window().queueAnswer(MessageAnswer::Ok);
  window().click("cmdStart");
  ASSERT_TRUE(thrown);
  EXPECT_FALSE(form->runUnderway());

  window().onPendingEvents({});
  window().queueAnswer(MessageAnswer::Cancel);
  window().click("cmdStart");
  EXPECT_EQ(runsLogged(), 2);
}

}  // namespace
