#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// std::filesystem paths from and to the program's UTF-8 path texts. A path made from a std::string is
// narrow, which the Windows build reads and writes in the ANSI code page and so loses every character
// beyond it: paths go between the two only through these (on POSIX the bytes pass as they are).
inline std::filesystem::path fileSystemPath(std::string_view utf8) {
  return std::filesystem::path(
      std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

inline std::string pathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

}  // namespace platform
