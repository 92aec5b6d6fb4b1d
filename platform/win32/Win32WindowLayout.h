#pragma once

#include <windows.h>

#include <memory>

#include "platform/win32/Win32ControlTable.h"
#include "platform/win32/Win32Fonts.h"
#include "platform/win32/Win32ToolTips.h"

namespace platform::win32 {

// Places the window and its controls in pixels at one DPI from their twips in the design, and gives them
// the fonts of that DPI, which it owns. The design's size of the window is its inner size.
class Win32WindowLayout {
 public:
  // Lays out again at `dpi`; the fonts of the former DPI go once no control uses them.
  void apply(const Win32ControlTable& controls, Win32ToolTips& toolTips, UINT dpi);
  UINT dpi() const { return m_dpi; }

 private:
  UINT m_dpi = USER_DEFAULT_SCREEN_DPI;
  std::unique_ptr<Win32FontSet> m_fonts;
};

}  // namespace platform::win32
