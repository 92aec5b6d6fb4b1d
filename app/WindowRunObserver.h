#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "exchange/RunObserver.h"
#include "platform/Toolkit.h"

// The main window as a run's observer: the progress bar PBar1 with the counts minSheet (done) and
// maxSheet (to do), the message line frmErr, and message boxes with the program's title: information for
// a plain message, the exclamation icon for the warning before a run, no icon for a yes/no question.
class WindowRunObserver : public RunObserver {
 public:
  explicit WindowRunObserver(std::shared_ptr<platform::Toolkit> window);

  void progressFromZero() override;
  void stepsToDo(std::int32_t count) override;
  void stepDone() override;
  Answer tellUser(const Message& message) override;
  void showStatus(const std::string& text) override;
  void clearStatus() override;
  void runPendingEvents() override;

 private:
  std::shared_ptr<platform::Toolkit> m_window;
};
