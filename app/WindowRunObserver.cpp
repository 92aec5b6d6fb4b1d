#include "app/WindowRunObserver.h"

#include <utility>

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
  const std::int32_t value = m_window->progressValue("PBar1") + 1;
  m_window->setProgressValue("PBar1", value);
  m_window->setText("minSheet", std::to_string(value));
  m_window->runPendingEvents();
}

RunObserver::Answer WindowRunObserver::tellUser(const Message& message) {
  platform::MessageBoxRequest request;
  request.text = message.text;
  if (message.question == Question::YesNo) {
    request.icon = platform::MessageIcon::None;
    request.buttons = platform::MessageButtons::YesNo;
    request.defaultButton = platform::MessageAnswer::No;
  }
  switch (m_window->showMessage(request)) {
    case platform::MessageAnswer::Yes:
      return Answer::Yes;
    case platform::MessageAnswer::No:
      return Answer::No;
    case platform::MessageAnswer::Ok:
    case platform::MessageAnswer::Cancel:
      break;
  }
  return message.question == Question::YesNo ? Answer::No : Answer::Ok;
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
