// A program for the Win32 service tests to start:
//   Win32TestHelper sleep MILLISECONDS
//   Win32TestHelper hold-clipboard EVENT MILLISECONDS   holds the clipboard open, sets the named event once
//                                                       it has it, and closes it after the time
#include <windows.h>

#include <cstdlib>
#include <cwchar>

#include "platform/win32/ScopedHandle.h"

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wcscmp(argv[1], L"sleep") == 0) {
    ::Sleep(static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10)));
    return 0;
  }
  if (argc == 4 && std::wcscmp(argv[1], L"hold-clipboard") == 0) {
    const platform::win32::FileHandle held(::OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]));
    if (!held.valid() || !::OpenClipboard(nullptr)) return 1;
    ::SetEvent(held.get());
    ::Sleep(static_cast<DWORD>(std::wcstoul(argv[3], nullptr, 10)));
    ::CloseClipboard();
    return 0;
  }
  return 2;
}
