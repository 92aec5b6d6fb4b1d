#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Toolkit.h"
#include "platform/win32/ScopedHandle.h"
#include "platform/window/ControlSpec.h"

namespace platform::win32 {

class Win32FontSet;

// The window toolkit on Win32: builds the window from a design table with native controls (common
// controls 6 where the executable's manifest asks for them), places them in twips at the window's DPI and
// follows DPI changes, and reports the window's events to its handlers. Lives on the thread that made it,
// which runs its messages.
//
// Events: clicks of buttons, check boxes and option buttons (after they took their new value); key
// presses on the text boxes before the key takes effect (the handler may swallow or replace the key);
// files dropped on the text boxes that accept them; the window's close, reported once whichever way it
// closes. A close through the title bar while a handler is under way (a run letting events through) is
// reported but leaves the window open: the window closes itself from code when it is ready, and that close
// is reported as the window's close. No exception leaves a handler into Win32.
class Win32Toolkit : public Toolkit {
 public:
  explicit Win32Toolkit(const std::vector<ControlSpec>& design);
  Win32Toolkit();  // the design of the main window
  ~Win32Toolkit() override;
  Win32Toolkit(const Win32Toolkit&) = delete;
  Win32Toolkit& operator=(const Win32Toolkit&) = delete;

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
  int run(WindowHandlers& handlers) override;

  // The native window of a control (the window by its own name); throws std::out_of_range for an
  // unknown name.
  HWND handle(const std::string& control) const;
  // The tooltip text that the tooltip control holds for a control; empty when it has none.
  std::string toolTip(const std::string& control) const;
  // Attaches the handlers without showing the window or running the message loop.
  void attach(WindowHandlers& handlers) { m_handlers = &handlers; }
  bool closeReported() const { return m_closeReported; }

 private:
  struct Control {
    ControlSpec spec;
    HWND handle = nullptr;
    int group = 0;  // option buttons of one group share it
  };

  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK controlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR id, DWORD_PTR toolkit);
  LRESULT onWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT onControlMessage(const Control& control, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT onCharacter(const Control& control, WPARAM wParam, LPARAM lParam);
  LRESULT onColour(HDC dc, HWND control);
  void paintFrame(const Control& frame, HDC dc);
  void onFilesDropped(const Control& control, HDROP drop);
  void onCommand(WPARAM wParam, LPARAM lParam);
  void onCloseRequest();

  void createWindow(const ControlSpec& spec);
  void addControl(const ControlSpec& spec);
  void addToolTip(const Control& control, const std::string& text);
  void applyDpi(UINT dpi);
  void focusFirstControl();
  void dispatch(MSG& message);
  void setOptionGroupValue(const Control& control);
  const Control& control(const std::string& name) const;
  const Control& controlOfKind(const std::string& name, ControlKind kind) const;
  const Control* controlOf(HWND handle) const;
  void reportClose();
  template <class Call>
  void deliver(Call call);

  WindowHandle m_window;
  WindowHandle m_toolTips;
  std::string m_windowName;
  ControlSpec m_windowSpec;
  std::vector<Control> m_controls;  // in design order; child windows are destroyed with m_window
  std::map<std::string, std::size_t> m_byName;
  std::unique_ptr<Win32FontSet> m_fonts;
  UINT m_dpi = USER_DEFAULT_SCREEN_DPI;
  HWND m_lastFocus = nullptr;            // given back when the window is activated again
  WindowHandlers* m_handlers = nullptr;  // not owned; outlives the message loop
  int m_handlersUnderway = 0;
  bool m_closeReported = false;
  wchar_t m_pendingHighSurrogate = 0;
};

}  // namespace platform::win32
