#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Toolkit.h"
#include "platform/win32/ScopedHandle.h"
#include "platform/win32/Win32ControlTable.h"
#include "platform/win32/Win32MessageRouter.h"
#include "platform/win32/Win32ToolTips.h"
#include "platform/win32/Win32WindowLayout.h"
#include "platform/window/ControlSpec.h"

namespace platform::win32 {

// The window toolkit on Win32: builds the window from a design table with native controls (common
// controls 6 where the executable's manifest asks for them; Win32WindowBuilder), places them in twips at
// the window's DPI and follows DPI changes (Win32WindowLayout), and reports the window's events to its
// handlers (Win32MessageRouter, which says which events and when). Lives on the thread that made it,
// which runs its messages.
class Win32Toolkit : public Toolkit {
 public:
  explicit Win32Toolkit(const std::vector<ControlSpec>& design);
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
  void attach(WindowHandlers& handlers) { m_router.attach(handlers); }
  bool closeReported() const { return m_router.closeReported(); }

 private:
  HWND window() const { return m_controls.window().handle; }
  void focusFirstControl();
  void dispatch(MSG& message);
  void setOptionGroupValue(const Win32Control& control);

  // The windows go first (the tooltips before the window, whose children go with it), while what their
  // procedures read is still there; the fonts of the layout after them.
  Win32ControlTable m_controls;
  Win32WindowLayout m_layout;
  Win32MessageRouter m_router;
  WindowHandle m_window;
  std::unique_ptr<Win32ToolTips> m_toolTips;
};

}  // namespace platform::win32
