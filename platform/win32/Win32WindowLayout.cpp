#include "platform/win32/Win32WindowLayout.h"

#include <utility>

#include "platform/win32/Win32Controls.h"
#include "platform/win32/Win32WindowBuilder.h"

namespace platform::win32 {

namespace {

constexpr int toolTipWidthTwips = 6000;

}  // namespace

void Win32WindowLayout::apply(const Win32ControlTable& controls, Win32ToolTips& toolTips, UINT dpi) {
  if (controls.empty()) return;
  m_dpi = dpi;
  auto fonts = std::make_unique<Win32FontSet>(dpi);
  HWND window = controls.window().handle;
  for (const Win32Control& control : controls.all()) {
    if (control.handle == window) continue;
    const RECT place = pixelsOf(control.spec.place, dpi);
    ::SetWindowPos(control.handle, nullptr, place.left, place.top, place.right - place.left,
                   place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(control.handle, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->fontFor(control.spec.style)),
                   FALSE);
  }
  const TwipsRect& size = controls.window().spec.place;
  RECT outer{0, 0, twipsToPixels(size.width, dpi), twipsToPixels(size.height, dpi)};
  ::AdjustWindowRectExForDpi(&outer, mainWindowStyle, FALSE, mainWindowExtendedStyle, dpi);
  ::SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  toolTips.setMaximumWidth(twipsToPixels(toolTipWidthTwips, dpi));
  m_fonts = std::move(fonts);
  ::InvalidateRect(window, nullptr, TRUE);
}

}  // namespace platform::win32
