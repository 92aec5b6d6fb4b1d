#pragma once

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "tests/common/NativePath.h"

namespace sorvane_tests {

// A fresh folder `<parent>/<prefix>-<number>` of one test, removed with everything in it when this goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view prefix,
                         const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
      const std::filesystem::path candidate =
          parent / (std::string(prefix) + "-" + std::to_string(random() % 1000000));
      std::error_code error;
      if (std::filesystem::create_directory(candidate, error)) m_path = candidate.string();
    }
    if (m_path.empty()) throw std::runtime_error("cannot create a folder in " + parent.string());
  }
  ~ScratchFolder() {
    namespace fs = std::filesystem;
    std::error_code error;
    // A folder without owner rights, the root included, would stop the removal of its content.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto it = fs::recursive_directory_iterator(m_path, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (it->is_directory() && !it->is_symlink()) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
      }
    }
    fs::remove_all(m_path, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return m_path; }
  // The path of `relative` (written with "/") in this folder, with the platform's separator.
  std::string file(std::string_view relative) const { return m_path + native("/" + std::string(relative)); }

 private:
  std::string m_path;
};

}  // namespace sorvane_tests
