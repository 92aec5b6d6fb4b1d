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
#include "tests/common/TempFolder.h"
#include "tests/platform/win32/TestHelper.h"

namespace sorvane_tests {
namespace {

using platform::win32::toWide;
using platform::win32::Win32ProcessService;

bool listed(const std::vector<platform::ProcessEntry>& entries, std::uint32_t id) {
  return std::any_of(entries.begin(), entries.end(), [&](const auto& entry) { return entry.id == id; });
}

// Waits up to five seconds for the process to leave the census.
bool endsSoon(Win32ProcessService& processes, std::uint32_t id) {
  for (int i = 0; i < 100; ++i) {
    if (!listed(processes.snapshot().value(), id)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// The helper under a name of this test's own, so that helpers of tests running beside it do not count.
std::string helperCopy(const TempFolder& folder, const std::string& name) {
  const std::string helper = testHelperCommand("").substr(1, testHelperCommand("").find('"', 1) - 1);
  const std::string copy = folder.file(name);
  if (!::CopyFileW(toWide(helper).c_str(), toWide(copy).c_str(), TRUE)) throw std::runtime_error("no copy");
  return copy;
}

TEST(Win32ProcessService, CensusFindsAStartedProcessByNameWithoutRegardToCase) {
  auto processes = std::make_shared<Win32ProcessService>();
  platform::testing::TestPlatform test;
  test.services.processes = processes;
  clsSystem3 system(test.services);
  const TempFolder folder("sorvane-census");
  const std::string number = std::to_string(::GetCurrentProcessId());
  const std::string name = "CensusProbe" + number;
  const std::string program = helperCopy(folder, name + ".exe");

  const std::uint32_t id = processes->start("\"" + program + "\" sleep 30000");
  ASSERT_GT(id, 0u);
  const auto entries = processes->snapshot().value();
  const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.id == id; });
  ASSERT_NE(entry, entries.end());
  EXPECT_EQ(entry->exeName, name + ".exe");
  EXPECT_TRUE(listed(entries, ::GetCurrentProcessId()));

  EXPECT_EQ(system.liefereProzessID("CENSUSPROBE" + number + ".EXE"), static_cast<std::int32_t>(id));
  EXPECT_EQ(system.liefereProzessAnzahl(name + "*"), 1);
  EXPECT_EQ(system.liefereProzessName(static_cast<std::int32_t>(id)), name + ".exe");

  EXPECT_TRUE(processes->terminate(id, 1));
  EXPECT_TRUE(endsSoon(*processes, id));
  EXPECT_EQ(system.liefereProzessID(name + ".exe"), 0);
}

TEST(Win32ProcessService, ProgramsEndOnTheirOwnAndAmbiguousCommandLinesAreRefused) {
  Win32ProcessService processes;
  EXPECT_TRUE(endsSoon(processes, processes.start(testHelperCommand("sleep 100"))));

  const TempFolder folder("sorvane-start");
  ASSERT_TRUE(::CreateDirectoryW(toWide(folder.file("with blank")).c_str(), nullptr));
  const std::string inBlankFolder = helperCopy(folder, "with blank\\Win32TestHelper.exe");
  // Unquoted, with one program that the words can name: started, as CreateProcessW would.
  EXPECT_TRUE(endsSoon(processes, processes.start(inBlankFolder + " sleep 100")));
  // With a program at the first blank too, CreateProcessW would start that one.
  helperCopy(folder, "with.exe");
  EXPECT_THROW(processes.start(inBlankFolder + " sleep 100"), platform::ServiceError);
  EXPECT_TRUE(endsSoon(processes, processes.start("\"" + inBlankFolder + "\" sleep 100")));

  EXPECT_THROW(processes.start("\"C:\\no such folder\\x.exe\""), platform::ServiceError);
  EXPECT_THROW(processes.start(" "), platform::ServiceError);
  EXPECT_FALSE(processes.terminate(0xFFFFFFF0u, 1));
}

TEST(Win32ProcessService, UserNameIsTheLoginName) {
  wchar_t name[257] = {};
  DWORD size = 257;
  ASSERT_TRUE(::GetUserNameW(name, &size));
  EXPECT_EQ(Win32ProcessService().userName(), platform::win32::toUtf8(name));
  EXPECT_FALSE(Win32ProcessService().userName().empty());
}

}  // namespace
}  // namespace sorvane_tests
