#include "platform/testing/FakeToolkit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

// Records the handler calls; swallows "x" and turns "a" into "A".
class RecordingWindow : public WindowHandlers {
 public:
  explicit RecordingWindow(FakeToolkit& toolkit) : m_toolkit(toolkit) {}
  void onLoad() override { events.push_back("load"); }
  void onClick(const std::string& control) override {
    events.push_back("click " + control);
    if (control == "cmdEnde") m_toolkit.close();
  }
  void onKeyPress(const std::string& control, std::int32_t& keyAscii) override {
    events.push_back("key " + control + " " + std::to_string(keyAscii));
    if (keyAscii == 'x') keyAscii = 0;
    if (keyAscii == 'a') keyAscii = 'A';
  }
  void onFilesDropped(const std::string& control, const std::vector<std::string>& paths) override {
    events.push_back("drop " + control + " " + std::to_string(paths.size()));
  }
  void onClose() override {
    events.push_back("close");
    m_toolkit.close();  // a window that closes itself again must not raise a second close
  }

  std::vector<std::string> events;

 private:
  FakeToolkit& m_toolkit;
};

TEST(FakeToolkit, ControlsStartWithDefaultsAndRecordChanges) {
  FakeToolkit toolkit;
  EXPECT_EQ(toolkit.text("frmPath"), "");
  EXPECT_TRUE(toolkit.enabled("cmdStart"));
  EXPECT_TRUE(toolkit.visible("frmErr"));
  EXPECT_EQ(toolkit.progressMaximum("PBar1"), 100);
  toolkit.setText("frmErr", "Fehler");
  toolkit.setVisible("frmErr", false);
  toolkit.setValue("optCpyCust(0)", 1);
  toolkit.setProgressValue("PBar1", 3);
  toolkit.setFocus("frmPath");
  EXPECT_EQ(toolkit.control("frmErr").text, "Fehler");
  EXPECT_EQ(toolkit.value("optCpyCust(0)"), 1);
  EXPECT_EQ(toolkit.focused(), "frmPath");
  EXPECT_THAT(toolkit.calls(),
              ElementsAre("setText frmErr=Fehler", "setVisible frmErr=0", "setValue optCpyCust(0)=1",
                          "setProgressValue PBar1=3", "setFocus frmPath"));
}

TEST(FakeToolkit, MessagesAnswerFromTheQueueElseTheDefaultButton) {
  FakeToolkit toolkit;
  toolkit.queueAnswer(MessageAnswer::No);
  EXPECT_EQ(toolkit.showMessage({"dup?", MessageIcon::None, MessageButtons::YesNo, MessageAnswer::Yes, ""}),
            MessageAnswer::No);
  EXPECT_EQ(toolkit.showMessage({"again?", MessageIcon::None, MessageButtons::YesNo, MessageAnswer::Yes, ""}),
            MessageAnswer::Yes);
  ASSERT_EQ(toolkit.messages().size(), 2u);
  EXPECT_EQ(toolkit.messages()[0].request.text, "dup?");
  EXPECT_EQ(toolkit.messages()[1].answer, MessageAnswer::Yes);
}

TEST(FakeToolkit, UserActionsRaiseTheHandlers) {
  FakeToolkit toolkit;
  RecordingWindow window(toolkit);
  EXPECT_THROW(toolkit.click("cmdStart"), std::logic_error);
  EXPECT_EQ(toolkit.run(window), 0);
  toolkit.control("frmPath").text = "/d";
  toolkit.typeText("frmPath", "xab");
  EXPECT_EQ(toolkit.text("frmPath"), "/dAb");
  EXPECT_EQ(toolkit.keyPress("frmPath", 13), 13);
  EXPECT_EQ(toolkit.text("frmPath"), "/dAb");
  toolkit.drop("frmPath", {"/a.dft", "/b.dft"});
  toolkit.click("cmdEnde");
  toolkit.userCloses();
  EXPECT_TRUE(toolkit.closed());
  EXPECT_THAT(window.events, ElementsAre("load", "key frmPath 120", "key frmPath 97", "key frmPath 98",
                                         "key frmPath 13", "drop frmPath 2", "click cmdEnde", "close"));
}

TEST(FakeToolkit, PendingEventsRunTheHookNotReentrantly) {
  FakeToolkit toolkit;
  int hookRuns = 0;
  toolkit.onPendingEvents([&] {
    ++hookRuns;
    toolkit.runPendingEvents();
  });
  toolkit.runPendingEvents();
  toolkit.runPendingEvents();
  EXPECT_EQ(hookRuns, 2);
  EXPECT_EQ(toolkit.pendingEventRuns(), 4);
}

TEST(FakeToolkit, ScriptedResultsOfWindowServices) {
  FakeToolkit toolkit;
  toolkit.setStayOnTopResult(false);
  toolkit.setOpenStatus(2);
  EXPECT_FALSE(toolkit.setStayOnTop(true, false));
  EXPECT_EQ(toolkit.openWithAssociatedProgram("/tmp/Sorvane.log"), 2);
  EXPECT_THAT(toolkit.stayOnTopCalls(), ElementsAre(std::pair(true, false)));
  EXPECT_THAT(toolkit.openedFiles(), ElementsAre("/tmp/Sorvane.log"));
}

}  // namespace
}  // namespace platform::testing
