/*
 * Simulates a window by keeping a Control record per name and raising the handlers directly. run
 * attaches the handlers and returns after onLoad; the user actions then call into them
 * synchronously, so the handlers must stay alive as long as a test raises actions. The setters
 * change the state first and then add a line to the call log, while the getters log nothing. Both
 * ways of closing meet in closeWindow, which raises onClose at most once per run.
 */
#include "platform/testing/FakeToolkit.h"

#include <stdexcept>

namespace platform::testing {

namespace {

std::string flag(bool value) {
  return value ? "1" : "0";
}

const char* answerName(MessageAnswer answer) {
  switch (answer) {
    case MessageAnswer::Ok:
      return "Ok";
    case MessageAnswer::Cancel:
      return "Cancel";
    case MessageAnswer::Yes:
      return "Yes";
    case MessageAnswer::No:
      return "No";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

constexpr std::int32_t firstPrintableKey = 32;
constexpr std::int32_t lastPrintableKey = 126;

}  // namespace

void FakeToolkit::setText(const std::string& control, const std::string& text) {
  m_controls[control].text = text;
  record("setText " + control + "=" + text);
}

std::string FakeToolkit::text(const std::string& control) {
  // operator[] creates an unknown control with the defaults of Control, so a misspelt name reads
  // as empty text instead of failing.
  return m_controls[control].text;
}

void FakeToolkit::setValue(const std::string& control, std::int32_t value) {
  m_controls[control].value = value;
  record("setValue " + control + "=" + std::to_string(value));
}

std::int32_t FakeToolkit::value(const std::string& control) {
  return m_controls[control].value;
}

void FakeToolkit::setEnabled(const std::string& control, bool enabled) {
  m_controls[control].enabled = enabled;
  record("setEnabled " + control + "=" + flag(enabled));
}

bool FakeToolkit::enabled(const std::string& control) {
  return m_controls[control].enabled;
}

void FakeToolkit::setVisible(const std::string& control, bool visible) {
  m_controls[control].visible = visible;
  record("setVisible " + control + "=" + flag(visible));
}

bool FakeToolkit::visible(const std::string& control) {
  return m_controls[control].visible;
}

void FakeToolkit::setToolTip(const std::string& control, const std::string& text) {
  m_controls[control].toolTip = text;
  record("setToolTip " + control + "=" + text);
}

void FakeToolkit::setFocus(const std::string& control) {
  m_focused = control;
  record("setFocus " + control);
}

void FakeToolkit::setProgressMinimum(const std::string& control, std::int32_t value) {
  m_controls[control].minimum = value;
  record("setProgressMinimum " + control + "=" + std::to_string(value));
}

void FakeToolkit::setProgressMaximum(const std::string& control, std::int32_t value) {
  m_controls[control].maximum = value;
  record("setProgressMaximum " + control + "=" + std::to_string(value));
}

void FakeToolkit::setProgressValue(const std::string& control, std::int32_t value) {
  // Kept apart from the number that setValue stores, and not clamped to the minimum and maximum.
  m_controls[control].progress = value;
  record("setProgressValue " + control + "=" + std::to_string(value));
}

std::int32_t FakeToolkit::progressMinimum(const std::string& control) {
  return m_controls[control].minimum;
}

std::int32_t FakeToolkit::progressMaximum(const std::string& control) {
  return m_controls[control].maximum;
}

std::int32_t FakeToolkit::progressValue(const std::string& control) {
  return m_controls[control].progress;
}

MessageAnswer FakeToolkit::showMessage(const MessageBoxRequest& request) {
  // The default button answers unless the script queued something; queued answers are used up in
  // order, one per box.
  MessageAnswer answer = request.defaultButton;
  if (!m_answers.empty()) {
    answer = m_answers.front();
    m_answers.pop_front();
  }
  m_messages.push_back({request, answer});
  record("showMessage " + request.text + " -> " + answerName(answer));
  return answer;
}

bool FakeToolkit::setStayOnTop(bool topmost, bool activate) {
  m_stayOnTopCalls.emplace_back(topmost, activate);
  record("setStayOnTop topmost=" + flag(topmost) + " activate=" + flag(activate));
  return m_stayOnTopResult;
}

std::int32_t FakeToolkit::openWithAssociatedProgram(const std::string& path) {
  m_openedFiles.push_back(path);
  record("open " + path);
  return m_openStatus;
}

void FakeToolkit::close() {
  // Logged here and not in closeWindow, so a close by the user leaves no "close" line.
  record("close");
  closeWindow();
}

void FakeToolkit::runPendingEvents() {
  ++m_pendingEventRuns;
  // A hook that leads back into runPendingEvents is counted but does not start itself again, which
  // prevents endless recursion.
  if (!m_pendingHook || m_inPendingHook) return;
  m_inPendingHook = true;
  try {
    m_pendingHook();
  } catch (...) {
    // Without this reset, a hook that throws once would never run again.
    m_inPendingHook = false;
    throw;
  }
  m_inPendingHook = false;
}

int FakeToolkit::run(WindowHandlers& handlers) {
  // Attached before onLoad, so that onLoad can already close the window and get its onClose.
  // Clearing the two flags lets the same object run again.
  m_handlers = &handlers;
  m_closed = false;
  m_closeHandled = false;
  handlers.onLoad();
  return 0;
}

void FakeToolkit::queueAnswer(MessageAnswer answer) {
  m_answers.push_back(answer);
}

void FakeToolkit::click(const std::string& control) {
  attached().onClick(control);
}

std::int32_t FakeToolkit::keyPress(const std::string& control, std::int32_t keyAscii) {
  attached().onKeyPress(control, keyAscii);
  // Tested after the handler, which may have changed the key: a key set to 0 adds nothing, and
  // neither does Backspace (8).
  if (keyAscii >= firstPrintableKey && keyAscii <= lastPrintableKey) {
    m_controls[control].text += static_cast<char>(keyAscii);
  }
  return keyAscii;
}

void FakeToolkit::typeText(const std::string& control, const std::string& text) {
  // The cast makes bytes above 127 reach the handler as 128 to 255 rather than as negative
  // numbers.
  for (const char character : text)
    keyPress(control, static_cast<unsigned char>(character));
}

void FakeToolkit::drop(const std::string& control, const std::vector<std::string>& paths) {
  attached().onFilesDropped(control, paths);
}

void FakeToolkit::userCloses() {
  closeWindow();
}

void FakeToolkit::record(std::string line) {
  m_calls.push_back(std::move(line));
}

// Closed before the handler runs, so that a close from inside the handler does not raise it again.
void FakeToolkit::closeWindow() {
  m_closed = true;
  if (m_closeHandled || m_handlers == nullptr) return;
  m_closeHandled = true;
  m_handlers->onClose();
}

// run does not detach the handlers when it returns, so user actions keep working afterwards, even
// on a closed window.
WindowHandlers& FakeToolkit::attached() {
  if (m_handlers == nullptr) throw std::logic_error("FakeToolkit: no window runs; call run() first");
  return *m_handlers;
}

}  // namespace platform::testing
