#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/com/EdgeSimProcess.h"

namespace com_tests {
namespace {

namespace fs = std::filesystem;

// A test killed before its end leaves its folder, with the application folder a world copies in; the next
// folder of the same stem is a new, empty one, and the leftover is not touched.
TEST(ScratchFolderTest, NeverMeetsTheLeftoverOfAnEarlierFolderOfItsStem) {
  const std::wstring stem = L"sorvane-scratch-test-" + std::to_wstring(GetCurrentProcessId());
  const fs::path leftover = fs::temp_directory_path() / (stem + L"-0");
  fs::create_directories(leftover / L"app" / L"Kavrel_V100");
  std::ofstream(leftover / L"app" / L"Kavrel_V100" / L"Sorvane.ini") << "[Folder]\n";
  fs::path taken;
  {
    const ScratchFolder scratch(stem);
    taken = scratch.path();
    EXPECT_NE(taken, leftover);
    EXPECT_EQ(taken.parent_path(), leftover.parent_path());
    EXPECT_TRUE(fs::is_empty(taken));
  }
  EXPECT_FALSE(fs::exists(taken));
  EXPECT_TRUE(fs::exists(leftover / L"app" / L"Kavrel_V100" / L"Sorvane.ini"));
  fs::remove_all(leftover);
}

}  // namespace
}  // namespace com_tests
