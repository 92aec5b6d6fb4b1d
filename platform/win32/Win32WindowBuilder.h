#pragma once

#include <windows.h>

#include "platform/win32/Win32ControlTable.h"
#include "platform/window/ControlSpec.h"

namespace platform::win32 {

// A fixed single border, a minimise button and no maximise button.
inline constexpr DWORD mainWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
inline constexpr DWORD mainWindowExtendedStyle = WS_EX_CONTROLPARENT;

// Makes the native windows of a design, not yet placed (Win32WindowLayout places them): the main window,
// whose messages go to `procedure` with `procedureData` as its creation parameter, and the control of each
// further row inside its container. Throws std::runtime_error when Win32 cannot make one.
class Win32WindowBuilder {
 public:
  Win32WindowBuilder(WNDPROC procedure, void* procedureData);

  Win32Control makeWindow(const ControlSpec& spec) const;
  // Command ids follow the design order; option buttons that follow each other in a container form a
  // group. Text boxes that accept files are registered as drop targets.
  Win32Control makeControl(const ControlSpec& spec, const Win32ControlTable& built) const;

 private:
  WNDPROC m_procedure;
  void* m_procedureData;
};

}  // namespace platform::win32
