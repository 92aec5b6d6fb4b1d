#include "platform/win32/Win32FramePainter.h"

#include <string>

#include "platform/win32/WideText.h"
#include "platform/win32/Win32Controls.h"

namespace platform::win32 {

HBRUSH setControlColours(HDC dc, bool blueCaption) {
  ::SetTextColor(dc, blueCaption ? RGB(0, 0, 255) : ::GetSysColor(COLOR_BTNTEXT));
  ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
  return ::GetSysColorBrush(COLOR_BTNFACE);
}

void paintFrame(HWND frame, HDC dc, bool blueCaption, UINT dpi) {
  RECT area{};
  ::GetClientRect(frame, &area);
  HBRUSH background = setControlColours(dc, blueCaption);
  ::FillRect(dc, &area, background);
  const HGDIOBJ previousFont =
      ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(frame, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  RECT border = area;
  border.top += metrics.tmHeight / 2;
  ::DrawEdge(dc, &border, EDGE_ETCHED, BF_RECT);
  const std::wstring caption = toWide(windowText(frame));
  if (!caption.empty()) {
    const int indent = ::MulDiv(8, static_cast<int>(dpi), 96);
    const int gap = ::MulDiv(2, static_cast<int>(dpi), 96);
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    RECT label{indent, 0, indent + extent.cx + 2 * gap, metrics.tmHeight};
    ::FillRect(dc, &label, background);
    if (!::IsWindowEnabled(frame)) ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
    ::SetBkMode(dc, TRANSPARENT);
    ::TextOutW(dc, indent + gap, 0, caption.c_str(), static_cast<int>(caption.size()));
  }
  ::SelectObject(dc, previousFont);
}

}  // namespace platform::win32
