#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class MessageIcon { None, Information, Exclamation, Stop, Question };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
  std::string text;
  MessageIcon icon = MessageIcon::Information;
  MessageButtons buttons = MessageButtons::Ok;
  MessageAnswer defaultButton = MessageAnswer::Ok;
  std::string caption;  // empty: the program's title
};

// What the window does when the toolkit reports an event. Implemented by the main window; no exception
// may leave a handler.
class WindowHandlers {
 public:
  virtual ~WindowHandlers() = default;
  virtual void onLoad() = 0;
  virtual void onClick(const std::string& control) = 0;
  // Before the key takes effect; the handler may change keyAscii (0 swallows the key).
  virtual void onKeyPress(const std::string& control, std::int32_t& keyAscii) = 0;
  virtual void onFilesDropped(const std::string& control, const std::vector<std::string>& paths) = 0;
  virtual void onClose() = 0;
};

// Runs the window's pending events (DoEvents).
class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void runPendingEvents() = 0;
};

// The window toolkit as the main window and the exchange see it. Controls are addressed by their names
// ("frmPath", "optCpyCust(0)"; the window itself is "frmVorlagenAuswahl"). Changing a value from code
// never raises a handler. Option buttons and check boxes share `value`: 1 checked / selected, 0 not.
class Toolkit : public EventPump {
 public:
  virtual void setText(const std::string& control, const std::string& text) = 0;  // caption for labels,
                                                                                  // buttons, window
  virtual std::string text(const std::string& control) = 0;
  virtual void setValue(const std::string& control, std::int32_t value) = 0;
  virtual std::int32_t value(const std::string& control) = 0;
  virtual void setEnabled(const std::string& control, bool enabled) = 0;
  virtual bool enabled(const std::string& control) = 0;
  virtual void setVisible(const std::string& control, bool visible) = 0;
  virtual bool visible(const std::string& control) = 0;
  virtual void setToolTip(const std::string& control, const std::string& text) = 0;
  virtual void setFocus(const std::string& control) = 0;
  virtual void setProgressMinimum(const std::string& control, std::int32_t value) = 0;
  virtual void setProgressMaximum(const std::string& control, std::int32_t value) = 0;
  virtual void setProgressValue(const std::string& control, std::int32_t value) = 0;
  virtual std::int32_t progressMinimum(const std::string& control) = 0;
  virtual std::int32_t progressMaximum(const std::string& control) = 0;
  virtual std::int32_t progressValue(const std::string& control) = 0;

  // Modal; returns the answer (closing the box answers Cancel, or No for Yes/No, or Ok for Ok).
  virtual MessageAnswer showMessage(const MessageBoxRequest& request) = 0;
  // SetWindowPos(HWND_TOPMOST / NOTOPMOST, SWP_NOMOVE | SWP_NOSIZE [| SWP_NOACTIVATE]); true on success.
  virtual bool setStayOnTop(bool topmost, bool activate) = 0;
  // ShellExecute-like status: above 32 success, else a failure code.
  virtual std::int32_t openWithAssociatedProgram(const std::string& path) = 0;
  // Closes the window; the close handler runs.
  virtual void close() = 0;
  // Shows the window, raises onLoad, and runs the event loop until the window is closed; gives the exit code.
  virtual int run(WindowHandlers& handlers) = 0;
};

}  // namespace platform
