#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace sorvane_tests {

// The whole file as bytes; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
  std::ifstream input(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

// Writes the bytes as they stand, making the file's folders first; throws when the file cannot be written.
inline void writeFile(const std::string& path, std::string_view content) {
  const std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
  std::ofstream output(target, std::ios::binary | std::ios::trunc);
  output << content;
  if (!output.flush()) throw std::runtime_error("cannot write " + path);
}

// The permission bits of the file or folder itself (a link is not followed); 0 when it does not exist.
inline std::uint32_t modeOf(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(path, error);
  if (error || !std::filesystem::exists(status)) return 0;
  return static_cast<std::uint32_t>(status.permissions()) & 07777;
}

}  // namespace sorvane_tests
