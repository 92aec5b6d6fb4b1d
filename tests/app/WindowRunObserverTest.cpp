/*
 * Checks how the observer turns a run's messages and progress into toolkit calls. The first test
 * looks at the message box requested for each kind of question and at the answer handed back. The
 * second records the exact order of calls on the progress bar, its two count fields and the
 * message line.
 */
#include "app/WindowRunObserver.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/testing/FakeToolkit.h"

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using Answer = RunObserver::Answer;
using Question = RunObserver::Question;

TEST(WindowRunObserver, ShowsEachKindOfMessageAsItsBoxAndGivesTheAnswer) {
  // The kind of question alone selects icon and buttons. Each question appears twice, once
  // answered with the default button and once against it, so an observer that merely returned the
  // default would fail.
  const struct {
    RunObserver::Message message;
    std::optional<MessageAnswer> userAnswer;  // none: the user presses Enter
    MessageIcon icon;
    MessageButtons buttons;
    MessageAnswer defaultButton;
    Answer answer;
  } cases[] = {
      {{"plain"}, {}, MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok, Answer::Ok},
      {{"warn", Question::OkCancel, Answer::Cancel},
       {},
       MessageIcon::Exclamation,
       MessageButtons::OkCancel,
       MessageAnswer::Cancel,
       Answer::Cancel},
      {{"warn", Question::OkCancel, Answer::Cancel},
       MessageAnswer::Ok,
       MessageIcon::Exclamation,
       MessageButtons::OkCancel,
       MessageAnswer::Cancel,
       Answer::Ok},
      {{"ask", Question::YesNo, Answer::No},
       {},
       MessageIcon::None,
       MessageButtons::YesNo,
       MessageAnswer::No,
       Answer::No},
      {{"ask", Question::YesNo, Answer::No},
       MessageAnswer::Yes,
       MessageIcon::None,
       MessageButtons::YesNo,
       MessageAnswer::No,
       Answer::Yes},
  };
  for (const auto& c : cases) {
    auto toolkit = std::make_shared<platform::testing::FakeToolkit>();
    WindowRunObserver observer(toolkit);
    // Without a queued answer the toolkit replies with the default button of the request.
    if (c.userAnswer) toolkit->queueAnswer(*c.userAnswer);
    EXPECT_EQ(observer.tellUser(c.message), c.answer) << c.message.text;
    ASSERT_EQ(toolkit->messages().size(), 1u);
    const auto& shown = toolkit->messages()[0].request;
    EXPECT_EQ(shown.text, c.message.text);
    EXPECT_EQ(shown.icon, c.icon) << c.message.text;
    EXPECT_EQ(shown.buttons, c.buttons) << c.message.text;
    EXPECT_EQ(shown.defaultButton, c.defaultButton) << c.message.text;
    EXPECT_EQ(shown.caption, "") << "the program's title";
  }
}

TEST(WindowRunObserver, DrivesTheProgressBarAndItsCountsAndTheMessageLine) {
  auto toolkit = std::make_shared<platform::testing::FakeToolkit>();
  WindowRunObserver observer(toolkit);
  // A value other than 0 makes the reset visible; this call is recorded too and so heads the
  // expected list.
  toolkit->setProgressValue("PBar1", 7);
  observer.progressFromZero();
  observer.stepsToDo(2);
  observer.stepDone();
  observer.stepDone();
  observer.showStatus("result");
  observer.clearStatus();
  // Each step moves the bar before its count. The status text is set before frmErr is shown, so an
  // older text never appears, and clearing only hides the field without emptying it.
  EXPECT_EQ(toolkit->calls(),
            (std::vector<std::string>{
                "setProgressValue PBar1=7", "setProgressMinimum PBar1=0", "setProgressValue PBar1=0",
                "setProgressMaximum PBar1=2", "setText maxSheet=2", "setProgressValue PBar1=1",
                "setText minSheet=1", "setProgressValue PBar1=2", "setText minSheet=2",
                "setText frmErr=result", "setVisible frmErr=1", "setVisible frmErr=0"}));
  // Two steps give two event runs; setting the range or the status adds none.
  EXPECT_EQ(toolkit->pendingEventRuns(), 2) << "after each step";
}

}  // namespace
