#include "platform/win32/Win32MessageRouter.h"

#include <commctrl.h>

#include <exception>
#include <string>
#include <vector>

#include "platform/win32/WideText.h"
#include "platform/win32/Win32FramePainter.h"

namespace platform::win32 {

namespace {

bool isClickable(ControlKind kind) {
  return kind == ControlKind::Button || kind == ControlKind::CheckBox || kind == ControlKind::OptionButton;
}

// A character as WM_CHAR gives it to the edit control: one UTF-16 unit, or a surrogate pair.
void sendCharacter(HWND control, std::int32_t code, LPARAM lParam) {
  if (code < 0x10000) {
    ::DefSubclassProc(control, WM_CHAR, static_cast<WPARAM>(code), lParam);
    return;
  }
  const std::int32_t offset = code - 0x10000;
  ::DefSubclassProc(control, WM_CHAR, static_cast<WPARAM>(0xD800 + (offset >> 10)), lParam);
  ::DefSubclassProc(control, WM_CHAR, static_cast<WPARAM>(0xDC00 + (offset & 0x3FF)), lParam);
}

std::vector<std::string> droppedFiles(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT index = 0; index < count; ++index) {
    const UINT length = ::DragQueryFileW(drop, index, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    const UINT copied = ::DragQueryFileW(drop, index, path.data(), length + 1);
    path.resize(copied);
    if (!path.empty()) paths.push_back(toUtf8(path));
  }
  return paths;
}

}  // namespace

Win32MessageRouter::Win32MessageRouter(const Win32ControlTable& controls, Win32WindowLayout& layout)
    : m_controls(controls), m_layout(layout) {}

LRESULT CALLBACK Win32MessageRouter::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                                     LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto& creation = *reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation.lpCreateParams));
  }
  auto* router = reinterpret_cast<Win32MessageRouter*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (router == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  return router->onWindowMessage(window, message, wParam, lParam);
}

void Win32MessageRouter::watch(const Win32Control& control) {
  if (control.spec.kind != ControlKind::TextBox && control.spec.kind != ControlKind::Frame) return;
  ::SetWindowSubclass(control.handle, &Win32MessageRouter::controlProcedure, 0,
                      reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK Win32MessageRouter::controlProcedure(HWND control, UINT message, WPARAM wParam,
                                                      LPARAM lParam, UINT_PTR id, DWORD_PTR router) {
  if (message == WM_NCDESTROY) {
    ::RemoveWindowSubclass(control, &Win32MessageRouter::controlProcedure, id);
    return ::DefSubclassProc(control, message, wParam, lParam);
  }
  auto& self = *reinterpret_cast<Win32MessageRouter*>(router);
  const Win32Control* known = self.m_controls.find(control);
  if (known == nullptr) return ::DefSubclassProc(control, message, wParam, lParam);
  return self.onControlMessage(*known, message, wParam, lParam);
}

LRESULT Win32MessageRouter::onWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      onCommand(wParam, lParam);
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return onColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_CLOSE:
      onCloseRequest();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        m_lastFocus = ::GetFocus();
      } else if (m_lastFocus != nullptr && m_controls.find(m_lastFocus) != nullptr) {
        ::SetFocus(m_lastFocus);
        return 0;
      }
      break;
    case WM_DPICHANGED:
      onDpiChanged(window, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_NCDESTROY:
      ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32MessageRouter::onControlMessage(const Win32Control& control, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  if (control.spec.kind == ControlKind::Frame) return onFrameMessage(control, message, wParam, lParam);
  switch (message) {
    case WM_CHAR:
      return onCharacter(control, wParam, lParam);
    case WM_DROPFILES:
      onFilesDropped(control, reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_GETDLGCODE: {
      // Enter reaches the box (and its key press handler) instead of pressing a default button.
      LRESULT code = ::DefSubclassProc(control.handle, message, wParam, lParam);
      const auto* keyMessage = reinterpret_cast<const MSG*>(lParam);
      if (keyMessage != nullptr && keyMessage->message == WM_KEYDOWN && keyMessage->wParam == VK_RETURN)
        code |= DLGC_WANTMESSAGE;
      return code;
    }
    default:
      return ::DefSubclassProc(control.handle, message, wParam, lParam);
  }
}

// A frame holds controls: what they tell their parent goes on to the window.
LRESULT Win32MessageRouter::onFrameMessage(const Win32Control& frame, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return ::SendMessageW(m_controls.window().handle, message, wParam, lParam);
    case WM_ERASEBKGND:
      return TRUE;  // painted whole with WM_PAINT
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = ::BeginPaint(frame.handle, &paint);
      paintFrame(frame.handle, dc, frame.spec.style.blueCaption, m_layout.dpi());
      ::EndPaint(frame.handle, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:
      paintFrame(frame.handle, reinterpret_cast<HDC>(wParam), frame.spec.style.blueCaption, m_layout.dpi());
      return 0;
    case WM_SETTEXT:
    case WM_ENABLE:
    case WM_SETFONT: {
      // The group box would draw itself at once, in its own colours.
      const LRESULT result = ::DefSubclassProc(frame.handle, message, wParam, lParam);
      ::InvalidateRect(frame.handle, nullptr, TRUE);
      return result;
    }
    default:
      return ::DefSubclassProc(frame.handle, message, wParam, lParam);
  }
}

LRESULT Win32MessageRouter::onCharacter(const Win32Control& control, WPARAM wParam, LPARAM lParam) {
  const auto unit = static_cast<wchar_t>(wParam);
  if (IS_HIGH_SURROGATE(unit)) {
    m_pendingHighSurrogate = unit;  // the character comes whole with the low half
    return 0;
  }
  std::int32_t original = unit;
  if (IS_LOW_SURROGATE(unit)) {
    if (m_pendingHighSurrogate == 0) return 0;
    original = 0x10000 + ((m_pendingHighSurrogate - 0xD800) << 10) + (unit - 0xDC00);
  }
  m_pendingHighSurrogate = 0;
  std::int32_t keyAscii = original;
  deliver([&](WindowHandlers& handlers) { handlers.onKeyPress(control.spec.name, keyAscii); });
  // Swallowed; Enter has no effect in a one-line box, whose control would only beep.
  if (keyAscii <= 0 || keyAscii > 0x10FFFF || keyAscii == 13) return 0;
  sendCharacter(control.handle, keyAscii, lParam);
  return 0;
}

void Win32MessageRouter::onFilesDropped(const Win32Control& control, HDROP drop) {
  const std::vector<std::string> paths = droppedFiles(drop);
  ::DragFinish(drop);
  if (paths.empty()) return;
  deliver([&](WindowHandlers& handlers) { handlers.onFilesDropped(control.spec.name, paths); });
}

void Win32MessageRouter::onCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED || lParam == 0) return;
  const Win32Control* clicked = m_controls.find(reinterpret_cast<HWND>(lParam));
  if (clicked == nullptr || !isClickable(clicked->spec.kind)) return;
  // A check box or option button has taken its new value by now.
  const std::string name = clicked->spec.name;
  deliver([&](WindowHandlers& handlers) { handlers.onClick(name); });
}

LRESULT Win32MessageRouter::onColour(HDC dc, HWND control) const {
  const Win32Control* painted = m_controls.find(control);
  return reinterpret_cast<LRESULT>(
      setControlColours(dc, painted != nullptr && painted->spec.style.blueCaption));
}

void Win32MessageRouter::onDpiChanged(HWND window, UINT dpi, const RECT& suggested) {
  if (m_toolTips != nullptr) m_layout.apply(m_controls, *m_toolTips, dpi);
  ::SetWindowPos(window, nullptr, suggested.left, suggested.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32MessageRouter::onCloseRequest() {
  if (m_handlersUnderway == 0) {
    closeWindow();
    return;
  }
  // A run lets events through: the window notes the user's close and closes itself from code when it is
  // done, which raises the close handler again.
  deliver([](WindowHandlers& handlers) { handlers.onClose(); });
}

void Win32MessageRouter::load() {
  deliver([](WindowHandlers& handlers) { handlers.onLoad(); });
}

void Win32MessageRouter::closeWindow() {
  reportClose();
  ::ShowWindow(m_controls.window().handle, SW_HIDE);
}

template <class Call>
void Win32MessageRouter::deliver(Call call) {
  if (m_handlers == nullptr) return;
  ++m_handlersUnderway;
  try {
    call(*m_handlers);
  } catch (const std::exception& failure) {
    ::OutputDebugStringW(toWide(std::string("window handler failed: ") + failure.what()).c_str());
  } catch (...) {
    ::OutputDebugStringW(L"window handler failed");
  }
  --m_handlersUnderway;
}

void Win32MessageRouter::reportClose() {
  if (m_closeReported) return;
  m_closeReported = true;
  deliver([](WindowHandlers& handlers) { handlers.onClose(); });
}

}  // namespace platform::win32
