#pragma once

#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/Factory.h"

namespace sorvane_tests {

// Sets (or, with nullptr or std::nullopt, removes) one environment variable for the life of this object and
// puts back what was there before, so that a test leaves the environment as it found it.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, const char* value) : m_name(std::move(name)) {
    if (const char* previous = ::getenv(m_name.c_str())) m_previous = previous;
    apply(value);
  }
  ScopedEnvironment(std::string name, const std::string& value)
      : ScopedEnvironment(std::move(name), value.c_str()) {}
  ScopedEnvironment(std::string name, std::nullopt_t) : ScopedEnvironment(std::move(name), nullptr) {}
  ~ScopedEnvironment() { apply(m_previous ? m_previous->c_str() : nullptr); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void apply(const char* value) const {
    platform::setEnvironmentVariable(m_name,
                                     value != nullptr ? std::optional<std::string>(value) : std::nullopt);
  }

  std::string m_name;
  std::optional<std::string> m_previous;
};

}  // namespace sorvane_tests
