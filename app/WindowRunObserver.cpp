/*
 * Turns a run's reports into calls on the shared toolkit window and translates message answers
 * between the observer's type and the toolkit's. The bar itself holds the count of finished steps:
 * stepDone reads it, adds one and writes it back, so progressFromZero has to come before the first
 * step of a run.
 */
#include "app/WindowRunObserver.h"

#include <utility>

namespace {

platform::MessageAnswer toolkitAnswer(RunObserver::Answer answer) {
  switch (answer) {
    case RunObserver::Answer::Cancel:
      return platform::MessageAnswer::Cancel;
    case RunObserver::Answer::Yes:
      return platform::MessageAnswer::Yes;
    case RunObserver::Answer::No:
      return platform::MessageAnswer::No;
    case RunObserver::Answer::Ok:
      // Ok leaves the switch, so the return below also serves a value outside the listed ones.
      break;
  }
  return platform::MessageAnswer::Ok;
}

RunObserver::Answer observerAnswer(platform::MessageAnswer answer) {
  switch (answer) {
    case platform::MessageAnswer::Cancel:
      return RunObserver::Answer::Cancel;
    case platform::MessageAnswer::Yes:
      return RunObserver::Answer::Yes;
    case platform::MessageAnswer::No:
      return RunObserver::Answer::No;
    case platform::MessageAnswer::Ok:
      break;
  }
  return RunObserver::Answer::Ok;
}

}  // namespace

WindowRunObserver::WindowRunObserver(std::shared_ptr<platform::Toolkit> window)
    : m_window(std::move(window)) {}

void WindowRunObserver::progressFromZero() {
  m_window->setProgressMinimum("PBar1", 0);
  m_window->setProgressValue("PBar1", 0);
}

void WindowRunObserver::stepsToDo(std::int32_t count) {
  m_window->setProgressMaximum("PBar1", count);
  m_window->setText("maxSheet", std::to_string(count));
}

void WindowRunObserver::stepDone() {
  // With the bar at 4, both the bar and minSheet go to 5.
  const std::int32_t value = m_window->progressValue("PBar1") + 1;
  m_window->setProgressValue("PBar1", value);
  m_window->setText("minSheet", std::to_string(value));
  // Lets the window repaint and take input between two steps, so handlers can run before this call
  // returns.
  m_window->runPendingEvents();
}

RunObserver::Answer WindowRunObserver::tellUser(const Message& message) {
  platform::MessageBoxRequest request;
  request.text = message.text;
  request.defaultButton = toolkitAnswer(message.defaultAnswer);
  // A plain message matches neither branch and keeps the icon and buttons the request starts with.
  if (message.question == Question::OkCancel) {
    request.icon = platform::MessageIcon::Exclamation;
    request.buttons = platform::MessageButtons::OkCancel;
  } else if (message.question == Question::YesNo) {
    request.icon = platform::MessageIcon::None;
    request.buttons = platform::MessageButtons::YesNo;
  }
  return observerAnswer(m_window->showMessage(request));
}

void WindowRunObserver::showStatus(const std::string& text) {
  m_window->setText("frmErr", text);
  m_window->setVisible("frmErr", true);
}

void WindowRunObserver::clearStatus() {
  m_window->setVisible("frmErr", false);
}

void WindowRunObserver::runPendingEvents() {
  m_window->runPendingEvents();
}
