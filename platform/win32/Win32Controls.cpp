#include "platform/win32/Win32Controls.h"

#include <commctrl.h>

#include "platform/win32/WideText.h"

namespace platform::win32 {

namespace {

struct NativeKind {
  const wchar_t* className;
  DWORD style;
  DWORD extendedStyle;
};

// Labels show their text as it is ("&" is no access key); only a label that wraps breaks its lines.
DWORD labelStyle(const ControlStyle& style) {
  switch (style.alignment) {
    case TextAlignment::Centre:
      return SS_CENTER | SS_NOPREFIX;
    case TextAlignment::Right:
      return SS_RIGHT | SS_NOPREFIX;
    case TextAlignment::Left:
      break;
  }
  return (style.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP) | SS_NOPREFIX;
}

NativeKind nativeKindOf(const ControlSpec& spec) {
  const DWORD multiline = spec.style.wordWrap ? BS_MULTILINE : 0;
  switch (spec.kind) {
    case ControlKind::Label:
      return {L"STATIC", labelStyle(spec.style), 0};
    case ControlKind::TextBox:
      return {L"EDIT", ES_AUTOHSCROLL | ES_LEFT | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case ControlKind::Frame:
      // A container: tab and arrow keys reach the controls inside it.
      return {L"BUTTON", BS_GROUPBOX, WS_EX_CONTROLPARENT};
    case ControlKind::CheckBox:
      return {L"BUTTON", BS_AUTOCHECKBOX | multiline | WS_TABSTOP, 0};
    // An automatic radio button clears the others of its group, so the WS_GROUP bits set in
    // createControl decide which options exclude each other.
    case ControlKind::OptionButton:
      return {L"BUTTON", BS_AUTORADIOBUTTON | multiline | WS_TABSTOP, 0};
    case ControlKind::Button:
      return {L"BUTTON", BS_PUSHBUTTON | multiline | WS_TABSTOP, 0};
    case ControlKind::ProgressBar:
      return {PROGRESS_CLASSW, 0, 0};
    case ControlKind::Window:
      break;
  }
  // A window kind gets a plain STATIC.
  return {L"STATIC", 0, 0};
}

}  // namespace

int twipsToPixels(int twips, UINT dpi) {
  // MulDiv keeps a 64-bit product and rounds to the nearest pixel: 100 twips at 96 DPI are 6.67,
  // so 7.
  return ::MulDiv(twips, static_cast<int>(dpi), 1440);
}

RECT pixelsOf(const TwipsRect& place, UINT dpi) {
  const int left = twipsToPixels(place.left, dpi);
  const int top = twipsToPixels(place.top, dpi);
  // Width and height are rounded on their own, so equal sizes stay equal wherever they stand. Left
  // 100 and width 100 at 96 DPI give 7 and 14, although 200 twips alone round to 13.
  return {left, top, left + twipsToPixels(place.width, dpi), top + twipsToPixels(place.height, dpi)};
}

HWND createControl(const ControlSpec& spec, HWND parent, int id, bool firstInGroup) {
  const NativeKind kind = nativeKindOf(spec);
  const DWORD style = WS_CHILD | WS_VISIBLE | kind.style | (firstInGroup ? WS_GROUP : 0);
  // For a child window the menu parameter carries the command id.
  HWND control = ::CreateWindowExW(kind.extendedStyle, kind.className, toWide(spec.text).c_str(), style, 0, 0,
                                   0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   ::GetModuleHandleW(nullptr), nullptr);
  if (control != nullptr && spec.kind == ControlKind::ProgressBar) {
    ::SendMessageW(control, PBM_SETRANGE32, 0, 100);
    ::SendMessageW(control, PBM_SETPOS, 0, 0);
  }
  return control;
}

std::string windowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  const int length = ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return toUtf8(text);
}

}  // namespace platform::win32
