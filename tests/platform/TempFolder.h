#pragma once

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "tests/common/ScratchFolder.h"

namespace platform::tests {

// A fresh folder under the temporary folder for one test, removed with its content afterwards.
class TempFolder : public sorvane_tests::ScratchFolder {
 public:
  TempFolder() : ScratchFolder("sorvane-platform") {}

  std::string operator/(std::string_view name) const { return file(name); }

  // Writes `content` as it stands (bytes) to the file `name` below the folder; gives its path.
  std::string write(std::string_view name, std::string_view content) const {
    const std::string target = file(name);
    std::ofstream(target, std::ios::binary) << content;
    return target;
  }
  static std::string read(const std::string& file) {
    std::ifstream input(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
  }
};

// Sets (or, with nullptr, unsets) an environment variable for one scope and restores it afterwards.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, const char* value) : m_name(std::move(name)) {
    if (const char* old = std::getenv(m_name.c_str())) m_old = old, m_hadValue = true;
    if (value != nullptr) {
      ::setenv(m_name.c_str(), value, 1);
    } else {
      ::unsetenv(m_name.c_str());
    }
  }
  ~ScopedEnvironment() {
    if (m_hadValue) {
      ::setenv(m_name.c_str(), m_old.c_str(), 1);
    } else {
      ::unsetenv(m_name.c_str());
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string m_name;
  std::string m_old;
  bool m_hadValue = false;
};

}  // namespace platform::tests
