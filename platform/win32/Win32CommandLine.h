#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::win32 {

// The argument text of a command line as Windows gives it (GetCommandLineW): everything behind the
// program's name and the blanks after it, unchanged. The name ends at the closing quote when it begins
// with one, else at the first blank or tab, as Windows itself reads it.
std::string argumentText(std::wstring_view commandLine);

// The arguments of a command line as Windows gives it (GetCommandLineW), split as CommandLineToArgvW
// splits them, without the program's name, each in UTF-8.
std::vector<std::string> argumentList(const std::wstring& commandLine);

}  // namespace platform::win32
