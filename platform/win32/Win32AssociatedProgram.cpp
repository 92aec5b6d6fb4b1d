/*
 * Hands a path to the shell to open. The HINSTANCE it returns is a status number, not a handle,
 * hence the cast.
 */
#include "platform/win32/Win32AssociatedProgram.h"

#include <shellapi.h>

#include "platform/win32/WideText.h"

namespace platform::win32 {

std::int32_t openWithAssociatedProgram(HWND owner, const std::string& path) {
  const HINSTANCE status =
      ::ShellExecuteW(owner, nullptr, toWide(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(status));
}

}  // namespace platform::win32
