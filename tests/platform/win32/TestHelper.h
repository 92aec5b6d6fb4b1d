#pragma once

#include <windows.h>

#include <string>

#include "platform/win32/WideText.h"

namespace sorvane_tests {

// The command line that starts Win32TestHelper.exe (built beside the test programs) with `arguments`.
inline std::string testHelperCommand(const std::string& arguments) {
  wchar_t self[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring folder(self);
  folder.erase(folder.find_last_of(L'\\') + 1);
  return "\"" + platform::win32::toUtf8(folder) + "Win32TestHelper.exe\" " + arguments;
}

}  // namespace sorvane_tests
