#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace fuzz {

// A private folder for the files one fuzzing process writes (in memory where the system has /dev/shm),
// removed when the process ends normally.
class FuzzScratch {
 public:
  FuzzScratch() {
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "sorvane-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ::abort();
    m_path = pattern;
  }
  ~FuzzScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  FuzzScratch(const FuzzScratch&) = delete;
  FuzzScratch& operator=(const FuzzScratch&) = delete;

  std::string file(const std::string& name) const { return (m_path / name).string(); }

 private:
  std::filesystem::path m_path;
};

// Ends the run as a finding: the fuzzer keeps the input that broke the rule.
[[noreturn]] inline void brokenRule() {
  __builtin_trap();
}

}  // namespace fuzz
