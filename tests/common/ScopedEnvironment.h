#pragma once

#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>

namespace sorvane_tests {

// Sets (or, with no value, removes) one environment variable for the life of this object and puts back
// what was there before, so that a test leaves the environment as it found it.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, const std::optional<std::string>& value) : m_name(std::move(name)) {
    if (const char* previous = ::getenv(m_name.c_str())) m_previous = previous;
    apply(value);
  }
  ~ScopedEnvironment() { apply(m_previous); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void apply(const std::optional<std::string>& value) const {
    if (value) {
      ::setenv(m_name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(m_name.c_str());
    }
  }

  std::string m_name;
  std::optional<std::string> m_previous;
};

}  // namespace sorvane_tests
