#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace platform {

// A failure of a platform service: an error number as the Windows services report them (53 file not
// found, 58 file exists, 70 permission denied, 76 path not found, ...) and a description.
class ServiceError : public std::exception {
 public:
  ServiceError(std::int32_t number, std::string description)
      : m_number(number), m_description(std::move(description)) {}
  std::int32_t number() const noexcept { return m_number; }
  const std::string& description() const noexcept { return m_description; }
  const char* what() const noexcept override { return m_description.c_str(); }

 private:
  std::int32_t m_number;
  std::string m_description;
};

namespace errors {
constexpr std::int32_t fileNotFound = 53;
constexpr std::int32_t fileExists = 58;
constexpr std::int32_t permissionDenied = 70;
constexpr std::int32_t pathNotFound = 76;
constexpr std::int32_t ioError = 57;
}  // namespace errors

}  // namespace platform
