#include "platform/win32/Win32CommandLine.h"

#include <windows.h>

#include <shellapi.h>  // needs windows.h first

#include "platform/win32/WideText.h"

namespace platform::win32 {

std::string argumentText(std::wstring_view commandLine) {
  std::size_t position = 0;
  if (!commandLine.empty() && commandLine.front() == L'"') {
    const std::size_t closing = commandLine.find(L'"', 1);
    // Without a closing quote the whole text is the name.
    position = closing == std::wstring_view::npos ? commandLine.size() : closing + 1;
  } else {
    position = commandLine.find_first_of(L" \t");
    if (position == std::wstring_view::npos) position = commandLine.size();
  }
  // For "app.exe  /x", position is 7 and the arguments start at 9.
  const std::size_t arguments = commandLine.find_first_not_of(L" \t", position);
  if (arguments == std::wstring_view::npos) return {};
  return toUtf8(commandLine.substr(arguments));
}

std::vector<std::string> argumentList(const std::wstring& commandLine) {
  int count = 0;
  wchar_t** words = ::CommandLineToArgvW(commandLine.c_str(), &count);
  std::vector<std::string> arguments;
  if (words == nullptr) return arguments;
  for (int i = 1; i < count; ++i)
    arguments.push_back(toUtf8(words[i]));
  ::LocalFree(words);
  return arguments;
}

}  // namespace platform::win32
