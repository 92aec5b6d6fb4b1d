#include "platform/win32/Win32Toolkit.h"

#include <commctrl.h>

#include <stdexcept>
#include <utility>

#include "platform/win32/WideText.h"
#include "platform/win32/Win32AssociatedProgram.h"
#include "platform/win32/Win32Controls.h"
#include "platform/win32/Win32MessageBox.h"
#include "platform/win32/Win32WindowBuilder.h"

namespace platform::win32 {

namespace {

constexpr char programTitle[] = "Sorvane";

// 0 is clear and 2 is greyed; other values count as checked, so a check box set to 5 reads back as
// 1 through valueOfCheckState.
WPARAM checkStateOf(std::int32_t value) {
  if (value == 0) return BST_UNCHECKED;
  return value == 2 ? BST_INDETERMINATE : BST_CHECKED;
}

std::int32_t valueOfCheckState(LRESULT state) {
  if (state == BST_CHECKED) return 1;
  return state == BST_INDETERMINATE ? 2 : 0;
}

}  // namespace

Win32Toolkit::Win32Toolkit(const std::vector<ControlSpec>& design) : m_router(m_controls, m_layout) {
  if (design.empty() || design.front().kind != ControlKind::Window) {
    throw std::invalid_argument("a window design begins with the window");
  }
  const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX),
                                     ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
  ::InitCommonControlsEx(&classes);
  const Win32WindowBuilder builder(&Win32MessageRouter::windowProcedure, &m_router);
  Win32Control made = builder.makeWindow(design.front());
  m_window.reset(made.handle);
  m_controls.add(std::move(made));
  m_toolTips = std::make_unique<Win32ToolTips>(window());
  m_router.setToolTips(*m_toolTips);
  for (auto row = design.begin() + 1; row != design.end(); ++row) {
    m_controls.add(builder.makeControl(*row, m_controls));
    const Win32Control& added = m_controls.all().back();
    m_router.watch(added);
    if (!row->toolTip.empty()) m_toolTips->setText(added.handle, row->toolTip);
  }
  m_layout.apply(m_controls, *m_toolTips, ::GetDpiForWindow(window()));
}

Win32Toolkit::~Win32Toolkit() = default;

HWND Win32Toolkit::handle(const std::string& control) const {
  return m_controls.named(control).handle;
}

void Win32Toolkit::setText(const std::string& name, const std::string& text) {
  const Win32Control& target = m_controls.named(name);
  // The same text again leaves the box as it is, its selection included, so typing replaces a selection.
  if (windowText(target.handle) == text) return;
  ::SetWindowTextW(target.handle, toWide(text).c_str());
  if (target.spec.kind == ControlKind::TextBox) {
    const LRESULT length = ::GetWindowTextLengthW(target.handle);
    ::SendMessageW(target.handle, EM_SETSEL, static_cast<WPARAM>(length), length);
  }
}

std::string Win32Toolkit::text(const std::string& name) {
  return windowText(m_controls.named(name).handle);
}

void Win32Toolkit::setValue(const std::string& name, std::int32_t value) {
  const Win32Control& target = m_controls.named(name);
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
void Win32Toolkit::setOptionGroupValue(const Win32Control& selected) {
  for (const Win32Control& other : m_controls.all()) {
    if (&other != &selected && other.spec.kind == ControlKind::OptionButton && other.group == selected.group)
      ::SendMessageW(other.handle, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

std::int32_t Win32Toolkit::value(const std::string& name) {
  const Win32Control& target = m_controls.named(name);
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
  ::EnableWindow(m_controls.named(name).handle, enabled ? TRUE : FALSE);
}

bool Win32Toolkit::enabled(const std::string& name) {
  return ::IsWindowEnabled(m_controls.named(name).handle) != FALSE;
}

// Visibility is the control's own flag, as set from code: a control of a hidden window stays "visible".
void Win32Toolkit::setVisible(const std::string& name, bool visible) {
  const Win32Control& target = m_controls.named(name);
  if (target.handle == window()) {
    ::ShowWindow(window(), visible ? SW_SHOW : SW_HIDE);
  } else {
    ::ShowWindow(target.handle, visible ? SW_SHOWNA : SW_HIDE);
  }
}

bool Win32Toolkit::visible(const std::string& name) {
  const Win32Control& target = m_controls.named(name);
  if (target.handle == window()) return ::IsWindowVisible(window()) != FALSE;
  return (::GetWindowLongPtrW(target.handle, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Win32Toolkit::setToolTip(const std::string& name, const std::string& text) {
  m_toolTips->setText(m_controls.named(name).handle, text);
}

std::string Win32Toolkit::toolTip(const std::string& name) const {
  return m_toolTips->text(m_controls.named(name).handle);
}

void Win32Toolkit::setFocus(const std::string& name) {
  ::SetFocus(m_controls.named(name).handle);
}

void Win32Toolkit::setProgressMinimum(const std::string& name, std::int32_t value) {
  HWND bar = m_controls.namedOfKind(name, ControlKind::ProgressBar).handle;
  const auto maximum = ::SendMessageW(bar, PBM_GETRANGE, FALSE, 0);
  ::SendMessageW(bar, PBM_SETRANGE32, static_cast<WPARAM>(value), maximum);
}

void Win32Toolkit::setProgressMaximum(const std::string& name, std::int32_t value) {
  HWND bar = m_controls.namedOfKind(name, ControlKind::ProgressBar).handle;
  const auto minimum = ::SendMessageW(bar, PBM_GETRANGE, TRUE, 0);
  ::SendMessageW(bar, PBM_SETRANGE32, static_cast<WPARAM>(minimum), value);
}

void Win32Toolkit::setProgressValue(const std::string& name, std::int32_t value) {
  ::SendMessageW(m_controls.namedOfKind(name, ControlKind::ProgressBar).handle, PBM_SETPOS,
                 static_cast<WPARAM>(value), 0);
}

std::int32_t Win32Toolkit::progressMinimum(const std::string& name) {
  return static_cast<std::int32_t>(
      ::SendMessageW(m_controls.namedOfKind(name, ControlKind::ProgressBar).handle, PBM_GETRANGE, TRUE, 0));
}

std::int32_t Win32Toolkit::progressMaximum(const std::string& name) {
  return static_cast<std::int32_t>(
      ::SendMessageW(m_controls.namedOfKind(name, ControlKind::ProgressBar).handle, PBM_GETRANGE, FALSE, 0));
}

std::int32_t Win32Toolkit::progressValue(const std::string& name) {
  return static_cast<std::int32_t>(
      ::SendMessageW(m_controls.namedOfKind(name, ControlKind::ProgressBar).handle, PBM_GETPOS, 0, 0));
}

MessageAnswer Win32Toolkit::showMessage(const MessageBoxRequest& request) {
  return showMessageBox(window(), request, programTitle);
}

bool Win32Toolkit::setStayOnTop(bool topmost, bool activate) {
  const UINT flags = SWP_NOMOVE | SWP_NOSIZE | (activate ? 0 : SWP_NOACTIVATE);
  return ::SetWindowPos(window(), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, flags) != FALSE;
}

std::int32_t Win32Toolkit::openWithAssociatedProgram(const std::string& path) {
  return win32::openWithAssociatedProgram(window(), path);
}

// The window is hidden, not destroyed: its controls stay readable until the toolkit goes.
void Win32Toolkit::close() {
  m_router.closeWindow();
}

void Win32Toolkit::dispatch(MSG& message) {
  if (::IsDialogMessageW(window(), &message)) return;  // tab, arrow and access keys between controls
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

// Handles what is waiting and returns without blocking. Called from a handler, it lets other
// handlers run inside that one, which m_handlersUnderway records.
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
  for (const Win32Control& candidate : m_controls.all()) {
    const auto style = ::GetWindowLongPtrW(candidate.handle, GWL_STYLE);
    if (candidate.handle != window() && (style & WS_TABSTOP) != 0 && ::IsWindowEnabled(candidate.handle)) {
      ::SetFocus(candidate.handle);
      return;
    }
  }
}

int Win32Toolkit::run(WindowHandlers& handlers) {
  attach(handlers);
  ::ShowWindow(window(), SW_SHOWNORMAL);
  ::UpdateWindow(window());
  focusFirstControl();
  m_router.load();
  // A load that closed the window ends the program without a message loop.
  MSG message{};
  while (!m_router.closeReported()) {
    if (::GetMessageW(&message, nullptr, 0, 0) <= 0) break;
    dispatch(message);
  }
  // Ended by WM_QUIT (the session ends): the close steps still run.
  close();
  return 0;
}

}  // namespace platform::win32
