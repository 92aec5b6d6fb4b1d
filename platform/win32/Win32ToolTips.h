#pragma once

#include <windows.h>

#include <string>

#include "platform/win32/ScopedHandle.h"

namespace platform::win32 {

// The tooltip control of a window: one tip a control, shown on hover. A popup without owner (see
// setText), so it goes with this object, which must go before the window.
class Win32ToolTips {
 public:
  explicit Win32ToolTips(HWND window);

  HWND handle() const { return m_toolTips.get(); }
  // Replaces the control's tip; an empty text removes it.
  void setText(HWND control, const std::string& text);
  // The control's tip; empty when it has none.
  std::string text(HWND control) const;
  void setMaximumWidth(int pixels);

 private:
  HWND m_window;
  WindowHandle m_toolTips;
};

}  // namespace platform::win32
