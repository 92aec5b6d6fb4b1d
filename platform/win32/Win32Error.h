#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/ServiceError.h"

namespace platform::win32 {

// The system's text for a Win32 error code (FormatMessageW), without the closing line break; "error N" for
// a code the system has no text for.
std::string systemMessage(DWORD code);
// The system's text, none where it has none.
std::optional<std::string> systemMessageIfAny(DWORD code);

// The ServiceError for a failed Win32 call on `path`: the code mapped to the program's error numbers
// (53 file not found, 76 path not found, 58 exists, 70 permission denied, 57 other I/O errors).
ServiceError win32Error(DWORD code, std::string_view action, const std::string& path);
// The same for GetLastError(), read first thing.
ServiceError lastError(std::string_view action, const std::string& path);

}  // namespace platform::win32
