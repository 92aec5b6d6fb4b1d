#include "platform/win32/Win32WindowBuilder.h"

#include <shellapi.h>

#include <stdexcept>
#include <string>

#include "platform/win32/WideText.h"
#include "platform/win32/Win32Controls.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/res/ResourceIds.h"

namespace platform::win32 {

namespace {

constexpr wchar_t windowClassName[] = L"SorvaneWindow";
// Command ids of the controls begin above IDOK and IDCANCEL, which the dialog keys send.
constexpr int firstControlId = 100;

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
  // Registered once per process; a second window finds the class in place.
  ::RegisterClassExW(&windowClass);
}

}  // namespace

Win32WindowBuilder::Win32WindowBuilder(WNDPROC procedure, void* procedureData)
    : m_procedure(procedure), m_procedureData(procedureData) {}

Win32Control Win32WindowBuilder::makeWindow(const ControlSpec& spec) const {
  registerWindowClass(m_procedure);
  HWND window = ::CreateWindowExW(mainWindowExtendedStyle, windowClassName, toWide(spec.text).c_str(),
                                  mainWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  nullptr, nullptr, programInstance(), m_procedureData);
  if (window == nullptr) {
    throw std::runtime_error("cannot create the window: " + systemMessage(::GetLastError()));
  }
  return {spec, window, 0};
}

Win32Control Win32WindowBuilder::makeControl(const ControlSpec& spec, const Win32ControlTable& built) const {
  const Win32Control& parent = built.named(spec.parent);
  // A new group begins with the first control of a container, with an option button after something
  // else, and with something else after an option button.
  const Win32Control* previous = built.lastIn(spec.parent);
  const bool isOption = spec.kind == ControlKind::OptionButton;
  const bool firstInGroup =
      previous == nullptr || isOption != (previous->spec.kind == ControlKind::OptionButton);
  const int id = firstControlId + static_cast<int>(built.all().size());
  HWND handle = createControl(spec, parent.handle, id, firstInGroup);
  if (handle == nullptr) {
    throw std::runtime_error("cannot create control " + spec.name + ": " + systemMessage(::GetLastError()));
  }
  if (spec.style.acceptsFiles) ::DragAcceptFiles(handle, TRUE);
  return {spec, handle, firstInGroup ? id : previous->group};
}

}  // namespace platform::win32
