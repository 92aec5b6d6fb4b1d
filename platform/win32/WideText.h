#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

// The one conversion between the program's UTF-8 text and the UTF-16 of the wide (W) Win32 functions.
// Invalid UTF-8 and unpaired surrogates become U+FFFD; neither direction throws.
std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view wide);

// For W functions that fill a buffer: the text up to the first NUL, or all of it.
std::string toUtf8(const wchar_t* wide);

}  // namespace platform::win32
