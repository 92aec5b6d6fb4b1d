#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/Factory.h"

namespace sorvane_tests {

// A path written with "/" as the program writes it on this platform (with its folder separator), so
// that one expected text holds on every platform.
inline std::string native(std::string_view portable) {
  std::string path(portable);
  std::replace(path.begin(), path.end(), '/', platform::folderSeparator());
  return path;
}

// The program's path with the platform's separator written as "/" again.
inline std::string portable(std::string_view path) {
  std::string result(path);
  std::replace(result.begin(), result.end(), platform::folderSeparator(), '/');
  return result;
}

}  // namespace sorvane_tests
