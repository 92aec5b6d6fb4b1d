#include <gtest/gtest.h>

#include <string>

#include "platform/win32/Win32CommandLine.h"

namespace platform::win32 {
namespace {

TEST(Win32CommandLine, TheArgumentTextIsWhatFollowsTheProgramsName) {
  const struct {
    const wchar_t* commandLine;
    std::string arguments;
  } cases[] = {
      {L"Sorvane_V100.exe de_DE", "de_DE"},
      {L"Sorvane_V100.exe\tde_DE", "de_DE"},
      {L"\"C:\\Program Files\\Sorvane\\Sorvane_V100.exe\" en_US", "en_US"},
      {L"\"C:\\Program Files\\Sorvane\\Sorvane_V100.exe\"en_US", "en_US"},
      {L"Sorvane_V100.exe   de_DE ", "de_DE "},  // the closing blank stays: six characters, no language
      {L"Sorvane_V100.exe /de_DE \"x y\"", "/de_DE \"x y\""},
      {L"Sorvane_V100.exe", ""},
      {L"Sorvane_V100.exe   ", ""},
      {L"\"C:\\Sorvane\\Sorvane_V100.exe", ""},
      {L"", ""},
      {L"Sorvane_V100.exe Größe", "Größe"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(argumentText(c.commandLine), c.arguments);
  }
}

}  // namespace
}  // namespace platform::win32
