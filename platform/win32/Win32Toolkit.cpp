#include "platform/win32/Win32Toolkit.h"

#include <commctrl.h>
#include <shellapi.h>

#include <exception>
#include <stdexcept>

#include "platform/win32/WideText.h"
#include "platform/win32/Win32AssociatedProgram.h"
#include "platform/win32/Win32Controls.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Fonts.h"
#include "platform/win32/Win32MessageBox.h"
#include "platform/win32/res/ResourceIds.h"
#include "platform/window/MainWindowDesign.h"

namespace platform::win32 {

namespace {

constexpr wchar_t windowClassName[] = L"SorvaneWindow";
constexpr char programTitle[] = "Sorvane";
// Command ids of the controls begin above IDOK and IDCANCEL, which the dialog keys send.
constexpr int firstControlId = 100;
// Fixed single border, a minimise button and no maximise button.
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD windowExtendedStyle = WS_EX_CONTROLPARENT;
constexpr int toolTipWidthTwips = 6000;

HINSTANCE programInstance() {
  return ::GetModuleHandleW(nullptr);
}

// The class of the main window, with the program's icon (resource SORVANE_ICON_ID of the executable)
// where it has one.
void registerWindowClass(WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpszClassName = windowClassName;
  windowClass.hInstance = programInstance();
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
  windowClass.hIcon = static_cast<HICON>(::LoadImageW(programInstance(), MAKEINTRESOURCEW(SORVANE_ICON_ID),
                                                      IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  windowClass.hIconSm = static_cast<HICON>(::LoadImageW(programInstance(), MAKEINTRESOURCEW(SORVANE_ICON_ID),
                                                        IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                        ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  windowClass.lpfnWndProc = procedure;
  // Registered once per process; a second toolkit finds the class in place.
  ::RegisterClassExW(&windowClass);
}

std::string windowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  const int length = ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return toUtf8(text);
}

bool isClickable(ControlKind kind) {
  return kind == ControlKind::Button || kind == ControlKind::CheckBox || kind == ControlKind::OptionButton;
}

WPARAM checkStateOf(std::int32_t value) {
  if (value == 0) return BST_UNCHECKED;
  return value == 2 ? BST_INDETERMINATE : BST_CHECKED;
}

std::int32_t valueOfCheckState(LRESULT state) {
  if (state == BST_CHECKED) return 1;
  return state == BST_INDETERMINATE ? 2 : 0;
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

Win32Toolkit::Win32Toolkit() : Win32Toolkit(mainWindowDesign()) {}

Win32Toolkit::Win32Toolkit(const std::vector<ControlSpec>& design) {
  if (design.empty() || design.front().kind != ControlKind::Window) {
    throw std::invalid_argument("a window design begins with the window");
  }
  const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX),
                                     ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
  ::InitCommonControlsEx(&classes);
  createWindow(design.front());
  for (auto row = design.begin() + 1; row != design.end(); ++row)
    addControl(*row);
  applyDpi(::GetDpiForWindow(m_window.get()));
}

// The windows go first, while the members their procedures read are still there; the children go with the
// window, the fonts after them.
Win32Toolkit::~Win32Toolkit() {
  m_toolTips.reset();
  m_window.reset();
}

void Win32Toolkit::createWindow(const ControlSpec& spec) {
  registerWindowClass(&Win32Toolkit::windowProcedure);
  m_window.reset(::CreateWindowExW(windowExtendedStyle, windowClassName, toWide(spec.text).c_str(),
                                   windowStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                   nullptr, nullptr, programInstance(), this));
  if (!m_window.valid()) {
    throw std::runtime_error("cannot create the window: " + systemMessage(::GetLastError()));
  }
  m_windowName = spec.name;
  m_controls.push_back({spec, m_window.get(), 0});
  m_byName[spec.name] = 0;
  m_toolTips.reset(::CreateWindowExW(
      WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_window.get(), nullptr, programInstance(), nullptr));
}

void Win32Toolkit::addControl(const ControlSpec& spec) {
  const Control& parent = control(spec.parent);
  // A new group begins with the first control of a container, with an option button after something
  // else, and with something else after an option button.
  const Control* previous = nullptr;
  for (const Control& sibling : m_controls) {
    if (sibling.spec.parent == spec.parent && sibling.handle != m_window.get()) previous = &sibling;
  }
  const bool isOption = spec.kind == ControlKind::OptionButton;
  const bool firstInGroup =
      previous == nullptr || isOption != (previous->spec.kind == ControlKind::OptionButton);
  const int id = firstControlId + static_cast<int>(m_controls.size());
  HWND handle = createControl(spec, parent.handle, id, firstInGroup);
  if (handle == nullptr) {
    throw std::runtime_error("cannot create control " + spec.name + ": " + systemMessage(::GetLastError()));
  }
  const int group = firstInGroup || previous == nullptr ? id : previous->group;
  m_byName[spec.name] = m_controls.size();
  m_controls.push_back({spec, handle, group});
  const Control& added = m_controls.back();

  if (spec.kind == ControlKind::TextBox || spec.kind == ControlKind::Frame) {
    ::SetWindowSubclass(handle, &Win32Toolkit::controlProcedure, static_cast<UINT_PTR>(id),
                        reinterpret_cast<DWORD_PTR>(this));
  }
  if (spec.style.acceptsFiles) ::DragAcceptFiles(handle, TRUE);
  if (!spec.toolTip.empty()) addToolTip(added, spec.toolTip);
}

void Win32Toolkit::applyDpi(UINT dpi) {
  m_dpi = dpi;
  auto fonts = std::make_unique<Win32FontSet>(dpi);
  for (const Control& control : m_controls) {
    if (control.handle == m_window.get()) continue;
    const RECT place = pixelsOf(control.spec.place, dpi);
    ::SetWindowPos(control.handle, nullptr, place.left, place.top, place.right - place.left,
                   place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(control.handle, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->fontFor(control.spec.style)),
                   FALSE);
  }
  // The design gives the window's inner size.
  const TwipsRect& size = m_controls.front().spec.place;
  RECT outer{0, 0, twipsToPixels(size.width, dpi), twipsToPixels(size.height, dpi)};
  ::AdjustWindowRectExForDpi(&outer, windowStyle, FALSE, windowExtendedStyle, dpi);
  ::SetWindowPos(m_window.get(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::SendMessageW(m_toolTips.get(), TTM_SETMAXTIPWIDTH, 0, twipsToPixels(toolTipWidthTwips, dpi));
  // The old fonts go once no control uses them.
  m_fonts = std::move(fonts);
  ::InvalidateRect(m_window.get(), nullptr, TRUE);
}

LRESULT CALLBACK Win32Toolkit::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto& creation = *reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation.lpCreateParams));
  }
  auto* toolkit = reinterpret_cast<Win32Toolkit*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (toolkit == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  return toolkit->onWindowMessage(window, message, wParam, lParam);
}

LRESULT CALLBACK Win32Toolkit::controlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                                UINT_PTR id, DWORD_PTR toolkit) {
  if (message == WM_NCDESTROY) {
    ::RemoveWindowSubclass(control, &Win32Toolkit::controlProcedure, id);
    return ::DefSubclassProc(control, message, wParam, lParam);
  }
  auto& self = *reinterpret_cast<Win32Toolkit*>(toolkit);
  const Control* known = self.controlOf(control);
  if (known == nullptr) return ::DefSubclassProc(control, message, wParam, lParam);
  return self.onControlMessage(*known, message, wParam, lParam);
}

LRESULT Win32Toolkit::onWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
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
      } else if (m_lastFocus != nullptr && controlOf(m_lastFocus) != nullptr) {
        ::SetFocus(m_lastFocus);
        return 0;
      }
      break;
    case WM_DPICHANGED: {
      applyDpi(HIWORD(wParam));
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      ::SetWindowPos(window, nullptr, suggested.left, suggested.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_NCDESTROY:
      ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Toolkit::onControlMessage(const Control& control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (control.spec.kind == ControlKind::Frame) {
    // A frame holds controls: what they tell their parent goes on to the window.
    switch (message) {
      case WM_COMMAND:
      case WM_NOTIFY:
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLORBTN:
        return ::SendMessageW(m_window.get(), message, wParam, lParam);
      case WM_ERASEBKGND:
        return TRUE;  // painted whole with WM_PAINT
      case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = ::BeginPaint(control.handle, &paint);
        paintFrame(control, dc);
        ::EndPaint(control.handle, &paint);
        return 0;
      }
      case WM_PRINTCLIENT:
        paintFrame(control, reinterpret_cast<HDC>(wParam));
        return 0;
      case WM_SETTEXT:
      case WM_ENABLE:
      case WM_SETFONT: {
        // The group box would draw itself at once, in its own colours.
        const LRESULT result = ::DefSubclassProc(control.handle, message, wParam, lParam);
        ::InvalidateRect(control.handle, nullptr, TRUE);
        return result;
      }
      default:
        return ::DefSubclassProc(control.handle, message, wParam, lParam);
    }
  }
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

LRESULT Win32Toolkit::onCharacter(const Control& control, WPARAM wParam, LPARAM lParam) {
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

void Win32Toolkit::onFilesDropped(const Control& control, HDROP drop) {
  const std::vector<std::string> paths = droppedFiles(drop);
  ::DragFinish(drop);
  if (paths.empty()) return;
  deliver([&](WindowHandlers& handlers) { handlers.onFilesDropped(control.spec.name, paths); });
}

void Win32Toolkit::onCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED || lParam == 0) return;
  const Control* clicked = controlOf(reinterpret_cast<HWND>(lParam));
  if (clicked == nullptr || !isClickable(clicked->spec.kind)) return;
  // A check box or option button has taken its new value by now.
  const std::string name = clicked->spec.name;
  deliver([&](WindowHandlers& handlers) { handlers.onClick(name); });
}

LRESULT Win32Toolkit::onColour(HDC dc, HWND handle) {
  const Control* painted = controlOf(handle);
  const bool blue = painted != nullptr && painted->spec.style.blueCaption;
  ::SetTextColor(dc, blue ? RGB(0, 0, 255) : ::GetSysColor(COLOR_BTNTEXT));
  ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
}

// A frame as a group box draws it, with its caption in the colour that onColour gives it (themed group
// boxes draw theirs in the theme's colour).
void Win32Toolkit::paintFrame(const Control& frame, HDC dc) {
  RECT area{};
  ::GetClientRect(frame.handle, &area);
  HBRUSH background = reinterpret_cast<HBRUSH>(onColour(dc, frame.handle));
  ::FillRect(dc, &area, background);
  const HGDIOBJ previousFont =
      ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(frame.handle, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  RECT border = area;
  border.top += metrics.tmHeight / 2;
  ::DrawEdge(dc, &border, EDGE_ETCHED, BF_RECT);
  const std::wstring caption = toWide(windowText(frame.handle));
  if (!caption.empty()) {
    const int indent = ::MulDiv(8, static_cast<int>(m_dpi), 96);
    const int gap = ::MulDiv(2, static_cast<int>(m_dpi), 96);
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    RECT label{indent, 0, indent + extent.cx + 2 * gap, metrics.tmHeight};
    ::FillRect(dc, &label, background);
    if (!::IsWindowEnabled(frame.handle)) ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
    ::SetBkMode(dc, TRANSPARENT);
    ::TextOutW(dc, indent + gap, 0, caption.c_str(), static_cast<int>(caption.size()));
  }
  ::SelectObject(dc, previousFont);
}

void Win32Toolkit::onCloseRequest() {
  if (m_handlersUnderway == 0) {
    close();
    return;
  }
  // A run lets events through: the window notes the user's close and closes itself from code when it is
  // done, which raises the close handler again.
  deliver([](WindowHandlers& handlers) { handlers.onClose(); });
}

template <class Call>
void Win32Toolkit::deliver(Call call) {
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

void Win32Toolkit::reportClose() {
  if (m_closeReported) return;
  m_closeReported = true;
  deliver([](WindowHandlers& handlers) { handlers.onClose(); });
}

const Win32Toolkit::Control& Win32Toolkit::control(const std::string& name) const {
  const auto found = m_byName.find(name);
  if (found == m_byName.end()) throw std::out_of_range("the window has no control named " + name);
  return m_controls[found->second];
}

const Win32Toolkit::Control& Win32Toolkit::controlOfKind(const std::string& name, ControlKind kind) const {
  const Control& found = control(name);
  if (found.spec.kind != kind)
    throw std::invalid_argument("control " + name + " is not of the kind asked for");
  return found;
}

const Win32Toolkit::Control* Win32Toolkit::controlOf(HWND handle) const {
  for (const Control& candidate : m_controls) {
    if (candidate.handle == handle) return &candidate;
  }
  return nullptr;
}

HWND Win32Toolkit::handle(const std::string& control) const {
  return this->control(control).handle;
}

void Win32Toolkit::setText(const std::string& name, const std::string& text) {
  const Control& target = control(name);
  // The same text again leaves the box as it is, its selection included, so typing replaces a selection.
  if (windowText(target.handle) == text) return;
  ::SetWindowTextW(target.handle, toWide(text).c_str());
  if (target.spec.kind == ControlKind::TextBox) {
    const LRESULT length = ::GetWindowTextLengthW(target.handle);
    ::SendMessageW(target.handle, EM_SETSEL, static_cast<WPARAM>(length), length);
  }
}

std::string Win32Toolkit::text(const std::string& name) {
  return windowText(control(name).handle);
}

void Win32Toolkit::setValue(const std::string& name, std::int32_t value) {
  const Control& target = control(name);
  switch (target.spec.kind) {
    case ControlKind::ProgressBar:
      ::SendMessageW(target.handle, PBM_SETPOS, static_cast<WPARAM>(value), 0);
      return;
    case ControlKind::CheckBox:
      ::SendMessageW(target.handle, BM_SETCHECK, checkStateOf(value), 0);
      return;
    case ControlKind::OptionButton:
      ::SendMessageW(target.handle, BM_SETCHECK, value == 0 ? BST_UNCHECKED : BST_CHECKED, 0);
      if (value != 0) setOptionGroupValue(target);
      return;
    default:
      throw std::invalid_argument("control " + name + " has no value");
  }
}

// The other option buttons of the group are cleared, as a click would clear them.
void Win32Toolkit::setOptionGroupValue(const Control& selected) {
  for (const Control& other : m_controls) {
    if (&other != &selected && other.spec.kind == ControlKind::OptionButton && other.group == selected.group)
      ::SendMessageW(other.handle, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

std::int32_t Win32Toolkit::value(const std::string& name) {
  const Control& target = control(name);
  switch (target.spec.kind) {
    case ControlKind::ProgressBar:
      return static_cast<std::int32_t>(::SendMessageW(target.handle, PBM_GETPOS, 0, 0));
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
      return valueOfCheckState(::SendMessageW(target.handle, BM_GETCHECK, 0, 0));
    default:
      throw std::invalid_argument("control " + name + " has no value");
  }
}

void Win32Toolkit::setEnabled(const std::string& name, bool enabled) {
  ::EnableWindow(control(name).handle, enabled ? TRUE : FALSE);
}

bool Win32Toolkit::enabled(const std::string& name) {
  return ::IsWindowEnabled(control(name).handle) != FALSE;
}

// Visibility is the control's own flag, as set from code: a control of a hidden window stays "visible".
void Win32Toolkit::setVisible(const std::string& name, bool visible) {
  const Control& target = control(name);
  if (target.handle == m_window.get()) {
    ::ShowWindow(m_window.get(), visible ? SW_SHOW : SW_HIDE);
  } else {
    ::ShowWindow(target.handle, visible ? SW_SHOWNA : SW_HIDE);
  }
}

bool Win32Toolkit::visible(const std::string& name) {
  const Control& target = control(name);
  if (target.handle == m_window.get()) return ::IsWindowVisible(m_window.get()) != FALSE;
  return (::GetWindowLongPtrW(target.handle, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Win32Toolkit::addToolTip(const Control& target, const std::string& text) {
  std::wstring wide = toWide(text);
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = m_window.get();
  tool.uId = reinterpret_cast<UINT_PTR>(target.handle);
  tool.lpszText = wide.data();
  // Adding a tool that is there already replaces nothing; delete it first.
  ::SendMessageW(m_toolTips.get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (!text.empty()) ::SendMessageW(m_toolTips.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // Adding a tool makes the tool's window the tooltips' owner; see createWindow.
  ::SetWindowLongPtrW(m_toolTips.get(), GWLP_HWNDPARENT, 0);
}

void Win32Toolkit::setToolTip(const std::string& name, const std::string& text) {
  addToolTip(control(name), text);
}

std::string Win32Toolkit::toolTip(const std::string& name) const {
  std::wstring text(1024, L'\0');
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = m_window.get();
  tool.uId = reinterpret_cast<UINT_PTR>(control(name).handle);
  tool.lpszText = text.data();
  ::SendMessageW(m_toolTips.get(), TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
  return toUtf8(text.c_str());
}

void Win32Toolkit::setFocus(const std::string& name) {
  ::SetFocus(control(name).handle);
}

void Win32Toolkit::setProgressMinimum(const std::string& name, std::int32_t value) {
  HWND bar = controlOfKind(name, ControlKind::ProgressBar).handle;
  const auto maximum = ::SendMessageW(bar, PBM_GETRANGE, FALSE, 0);
  ::SendMessageW(bar, PBM_SETRANGE32, static_cast<WPARAM>(value), maximum);
}

void Win32Toolkit::setProgressMaximum(const std::string& name, std::int32_t value) {
  HWND bar = controlOfKind(name, ControlKind::ProgressBar).handle;
  const auto minimum = ::SendMessageW(bar, PBM_GETRANGE, TRUE, 0);
  ::SendMessageW(bar, PBM_SETRANGE32, static_cast<WPARAM>(minimum), value);
}

void Win32Toolkit::setProgressValue(const std::string& name, std::int32_t value) {
  ::SendMessageW(controlOfKind(name, ControlKind::ProgressBar).handle, PBM_SETPOS, static_cast<WPARAM>(value),
                 0);
}

std::int32_t Win32Toolkit::progressMinimum(const std::string& name) {
  return static_cast<std::int32_t>(
      ::SendMessageW(controlOfKind(name, ControlKind::ProgressBar).handle, PBM_GETRANGE, TRUE, 0));
}

std::int32_t Win32Toolkit::progressMaximum(const std::string& name) {
  return static_cast<std::int32_t>(
      ::SendMessageW(controlOfKind(name, ControlKind::ProgressBar).handle, PBM_GETRANGE, FALSE, 0));
}

std::int32_t Win32Toolkit::progressValue(const std::string& name) {
  return static_cast<std::int32_t>(
      ::SendMessageW(controlOfKind(name, ControlKind::ProgressBar).handle, PBM_GETPOS, 0, 0));
}

MessageAnswer Win32Toolkit::showMessage(const MessageBoxRequest& request) {
  return showMessageBox(m_window.get(), request, programTitle);
}

bool Win32Toolkit::setStayOnTop(bool topmost, bool activate) {
  const UINT flags = SWP_NOMOVE | SWP_NOSIZE | (activate ? 0 : SWP_NOACTIVATE);
  return ::SetWindowPos(m_window.get(), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, flags) != FALSE;
}

std::int32_t Win32Toolkit::openWithAssociatedProgram(const std::string& path) {
  return win32::openWithAssociatedProgram(m_window.get(), path);
}

// The window is hidden, not destroyed: its controls stay readable until the toolkit goes.
void Win32Toolkit::close() {
  reportClose();
  ::ShowWindow(m_window.get(), SW_HIDE);
}

void Win32Toolkit::dispatch(MSG& message) {
  if (::IsDialogMessageW(m_window.get(), &message)) return;  // tab, arrow and access keys between controls
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

void Win32Toolkit::runPendingEvents() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Left for the message loop, which ends on it.
      ::PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    dispatch(message);
  }
}

void Win32Toolkit::focusFirstControl() {
  for (const Control& candidate : m_controls) {
    const auto style = ::GetWindowLongPtrW(candidate.handle, GWL_STYLE);
    if (candidate.handle != m_window.get() && (style & WS_TABSTOP) != 0 &&
        ::IsWindowEnabled(candidate.handle)) {
      ::SetFocus(candidate.handle);
      return;
    }
  }
}

int Win32Toolkit::run(WindowHandlers& handlers) {
  attach(handlers);
  ::ShowWindow(m_window.get(), SW_SHOWNORMAL);
  ::UpdateWindow(m_window.get());
  focusFirstControl();
  deliver([](WindowHandlers& window) { window.onLoad(); });
  // A load that closed the window ends the program without a message loop.
  MSG message{};
  while (!m_closeReported) {
    if (::GetMessageW(&message, nullptr, 0, 0) <= 0) break;
    dispatch(message);
  }
  // Ended by WM_QUIT (the session ends): the close steps still run.
  close();
  return 0;
}

}  // namespace platform::win32
