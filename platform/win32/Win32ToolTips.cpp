#include "platform/win32/Win32ToolTips.h"

#include <commctrl.h>

#include "platform/win32/WideText.h"

namespace platform::win32 {

Win32ToolTips::Win32ToolTips(HWND window)
    : m_window(window),
      m_toolTips(::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                   WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, ::GetModuleHandleW(nullptr),
                                   nullptr)) {}

void Win32ToolTips::setText(HWND control, const std::string& text) {
  std::wstring wide = toWide(text);
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = m_window;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = wide.data();
  // Adding a tool that is there already replaces nothing; delete it first.
  ::SendMessageW(m_toolTips.get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (!text.empty()) ::SendMessageW(m_toolTips.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // Adding a tool makes the tool's window the tooltips' owner; they stay a popup without owner.
  ::SetWindowLongPtrW(m_toolTips.get(), GWLP_HWNDPARENT, 0);
}

std::string Win32ToolTips::text(HWND control) const {
  std::wstring text(1024, L'\0');
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = m_window;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text.data();
  ::SendMessageW(m_toolTips.get(), TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
  return toUtf8(text.c_str());
}

void Win32ToolTips::setMaximumWidth(int pixels) {
  ::SendMessageW(m_toolTips.get(), TTM_SETMAXTIPWIDTH, 0, pixels);
}

}  // namespace platform::win32
