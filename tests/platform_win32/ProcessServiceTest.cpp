#include "platform/win32/Win32ProcessService.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "platform/ServiceError.h"
#include "platform/testing/TestPlatform.h"
#include "platform/win32/WideText.h"
#include "support/clsSystem3.h"
#include "tests/platform_win32/TestHelper.h"

namespace sorvane_tests {
namespace {

using platform::win32::Win32ProcessService;

bool listed(const std::vector<platform::ProcessEntry>& entries, std::uint32_t id) {
  return std::any_of(entries.begin(), entries.end(), [&](const auto& entry) { return entry.id == id; });
}

// Waits up to five seconds for the process to leave the census.
bool endsSoon(Win32ProcessService& processes, std::uint32_t id) {
  // 100 rounds with a pause of 50 ms make the five seconds; the time the snapshots take comes on
  // top.
  for (int i = 0; i < 100; ++i) {
    if (!listed(processes.snapshot().value(), id)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(Win32ProcessService, CensusFindsAStartedProcessByNameWithoutRegardToCase) {
  auto processes = std::make_shared<Win32ProcessService>();
  platform::testing::TestPlatform platform;
  platform.services.processes = processes;
  clsSystem3 system(platform.services);

  const std::uint32_t id = processes->start(testHelperCommand("sleep 30000"));
  ASSERT_GT(id, 0u);
  const auto entries = processes->snapshot().value();
  const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.id == id; });
  ASSERT_NE(entry, entries.end());
  EXPECT_EQ(entry->exeName, "Win32TestHelper.exe");
  EXPECT_TRUE(listed(entries, ::GetCurrentProcessId()));

  EXPECT_EQ(system.liefereProzessID("WIN32TESTHELPER.EXE"), static_cast<std::int32_t>(id));
  EXPECT_EQ(system.liefereProzessAnzahl("Win32TestHelper*"), 1);
  EXPECT_EQ(system.liefereProzessName(static_cast<std::int32_t>(id)), "Win32TestHelper.exe");

  EXPECT_TRUE(processes->terminate(id, 1));
  EXPECT_TRUE(endsSoon(*processes, id));
  EXPECT_EQ(system.liefereProzessID("win32testhelper.exe"), 0);
}

TEST(Win32ProcessService, ProgramsEndOnTheirOwnAndCommandLinesAreNotGuessedAt) {
  Win32ProcessService processes;
  const std::uint32_t id = processes.start(testHelperCommand("sleep 100"));
  EXPECT_TRUE(endsSoon(processes, id));

  // Unquoted, the path's first word names no program; CreateProcessW alone would try the longer prefixes.
  const std::string command = testHelperCommand("sleep 100");
  EXPECT_THROW(processes.start(command.substr(1, command.find('"', 1) - 1)), platform::ServiceError);
  EXPECT_THROW(processes.start("\"C:\\no such folder\\x.exe\""), platform::ServiceError);
  EXPECT_THROW(processes.start(""), platform::ServiceError);
  EXPECT_FALSE(processes.terminate(0xFFFFFFF0u, 1));
}

TEST(Win32ProcessService, UserNameIsTheLoginName) {
  wchar_t name[257] = {};
  // Counted in characters, with room for the terminating null.
  DWORD size = 257;
  ASSERT_TRUE(::GetUserNameW(name, &size));
  EXPECT_EQ(Win32ProcessService().userName(), platform::win32::toUtf8(name));
  EXPECT_FALSE(Win32ProcessService().userName().empty());
}

}  // namespace
}  // namespace sorvane_tests
