#pragma once

#include <string>

namespace platform::win32 {

// A UTF-8 path as the wide Win32 file functions take it: "/" turned into "\", and a path too long for
// MAX_PATH made absolute in the "\\?\" form (which takes no "/", "." or ".."), so long paths work too.
std::wstring widePath(const std::string& path);

}  // namespace platform::win32
