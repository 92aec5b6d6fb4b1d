#pragma once

#include <string>
#include <string_view>

namespace sorvane_tests {

// A text of a test case as the test list shows it: quoted, UTF-8 as it is, control characters escaped.
// Each case of a table prints itself with it: a plain struct would otherwise print its bytes, padding
// included, and name its test differently from one build or run to the next.
inline std::string caseText(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '\t':
        quoted += "\\t";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\n':
        quoted += "\\n";
        break;
      default:
        quoted += c;
    }
  }
  return quoted + "\"";
}

}  // namespace sorvane_tests
