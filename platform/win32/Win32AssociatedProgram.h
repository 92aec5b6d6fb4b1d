#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace platform::win32 {

// Opens the file with the program associated with its kind (ShellExecuteW with SW_SHOWNORMAL) and gives
// the status as ShellExecuteW returns it: above 32 when it started, else the error (2 file not found,
// 31 no program associated, ...).
std::int32_t openWithAssociatedProgram(HWND owner, const std::string& path);

}  // namespace platform::win32
