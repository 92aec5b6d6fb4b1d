#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <chrono>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/SystemClock.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32AssociatedProgram.h"
#include "platform/win32/Win32Locale.h"
#include "tests/common/TempFolder.h"

namespace sorvane_tests {
namespace {

using platform::win32::toUtf8;

TEST(Win32Locale, NumbersTakeTheUsersDecimalSeparator) {
  wchar_t separator[8] = {};
  ASSERT_GT(::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8), 1);
  platform::win32::Win32Locale locale;
  EXPECT_EQ(locale.formatNumber(0.4205, "0.000"), "0" + toUtf8(separator) + "420");
  EXPECT_EQ(locale.formatNumber(-2.5, "0"), "-2");
  const platform::LocalTime time{2024, 2, 29, 13, 5, 9.0};
  EXPECT_NE(locale.formatDate(time).find("29"), std::string::npos) << locale.formatDate(time);
  EXPECT_NE(locale.formatTime(time).find("05"), std::string::npos) << locale.formatTime(time);
}

TEST(SystemClock, LocalTimeToTheMillisecondAndSleeps) {
  platform::SystemClock clock;
  SYSTEMTIME local{};
  ::GetLocalTime(&local);
  const platform::LocalTime now = clock.now();
  EXPECT_EQ(now.year, local.wYear);
  EXPECT_EQ(now.day, local.wDay);
  const auto start = std::chrono::steady_clock::now();
  clock.sleepMilliseconds(60);
  clock.sleepMilliseconds(-5);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(55));
}

TEST(Win32AssociatedProgram, StatusAsShellExecuteGivesIt) {
  const TempFolder folder("sorvane-shell");
  EXPECT_EQ(platform::win32::openWithAssociatedProgram(nullptr, folder.file("missing.log")), SE_ERR_FNF);
  const std::string unknown = folder.file("run.sorvane-unknown-kind");
  std::ofstream(unknown) << "x";
  EXPECT_EQ(platform::win32::openWithAssociatedProgram(nullptr, unknown), SE_ERR_NOASSOC);
}

}  // namespace
}  // namespace sorvane_tests
