#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Toolkit.h"

namespace platform::testing {

// The scripted window toolkit of the tests: keeps every control's state, records calls, answers message
// boxes from a queue, and drives the window's handlers as a user would.
class FakeToolkit : public Toolkit {
 public:
  struct Control {
    std::string text;
    std::int32_t value = 0;
    bool enabled = true;
    bool visible = true;
    std::string toolTip;
    std::int32_t minimum = 0;
    std::int32_t maximum = 100;
    std::int32_t progress = 0;
  };
  struct ShownMessage {
    MessageBoxRequest request;
    MessageAnswer answer;
  };

  // Toolkit
  void setText(const std::string& control, const std::string& text) override;
  std::string text(const std::string& control) override;
  void setValue(const std::string& control, std::int32_t value) override;
  std::int32_t value(const std::string& control) override;
  void setEnabled(const std::string& control, bool enabled) override;
  bool enabled(const std::string& control) override;
  void setVisible(const std::string& control, bool visible) override;
  bool visible(const std::string& control) override;
  void setToolTip(const std::string& control, const std::string& text) override;
  void setFocus(const std::string& control) override;
  void setProgressMinimum(const std::string& control, std::int32_t value) override;
  void setProgressMaximum(const std::string& control, std::int32_t value) override;
  void setProgressValue(const std::string& control, std::int32_t value) override;
  std::int32_t progressMinimum(const std::string& control) override;
  std::int32_t progressMaximum(const std::string& control) override;
  std::int32_t progressValue(const std::string& control) override;
  MessageAnswer showMessage(const MessageBoxRequest& request) override;
  bool setStayOnTop(bool topmost, bool activate) override;
  std::int32_t openWithAssociatedProgram(const std::string& path) override;
  void close() override;
  void runPendingEvents() override;
  // Attaches the handlers and raises onLoad; returns at once (there is no event loop).
  int run(WindowHandlers& handlers) override;

  // Script
  void queueAnswer(MessageAnswer answer);  // for the next box; an empty queue answers the default button
  const std::vector<ShownMessage>& messages() const { return m_messages; }
  Control& control(const std::string& name) { return m_controls[name]; }
  const std::string& focused() const { return m_focused; }
  int pendingEventRuns() const { return m_pendingEventRuns; }
  // Runs inside runPendingEvents, e.g. to click a button in the middle of a run.
  void onPendingEvents(std::function<void()> hook) { m_pendingHook = std::move(hook); }
  const std::vector<std::pair<bool, bool>>& stayOnTopCalls() const { return m_stayOnTopCalls; }
  void setStayOnTopResult(bool result) { m_stayOnTopResult = result; }
  void setOpenStatus(std::int32_t status) { m_openStatus = status; }
  const std::vector<std::string>& openedFiles() const { return m_openedFiles; }
  bool closed() const { return m_closed; }
  // One line per call that changed the window, e.g. "setText frmErr=..."; for flow assertions.
  const std::vector<std::string>& calls() const { return m_calls; }

  // User actions: raise the handlers of the attached window.
  void click(const std::string& control);
  // Raises onKeyPress; when the handler leaves a key that is a printable character, it is appended to the
  // control's text as typing would. Gives the key as the handler left it.
  std::int32_t keyPress(const std::string& control, std::int32_t keyAscii);
  void typeText(const std::string& control, const std::string& text);  // keyPress for each character
  void drop(const std::string& control, const std::vector<std::string>& paths);
  void userCloses();  // the window's close button

 private:
  void record(std::string line);
  void closeWindow();
  WindowHandlers& attached();  // throws std::logic_error before run()

  std::map<std::string, Control> m_controls;
  std::deque<MessageAnswer> m_answers;
  std::vector<ShownMessage> m_messages;
  std::vector<std::string> m_calls;
  std::vector<std::pair<bool, bool>> m_stayOnTopCalls;
  std::vector<std::string> m_openedFiles;
  std::function<void()> m_pendingHook;
  WindowHandlers* m_handlers = nullptr;  // not owned; the window outlives its run
  std::string m_focused;
  int m_pendingEventRuns = 0;
  bool m_inPendingHook = false;
  bool m_stayOnTopResult = true;
  std::int32_t m_openStatus = 42;
  bool m_closed = false;
  bool m_closeHandled = false;
};

}  // namespace platform::testing
