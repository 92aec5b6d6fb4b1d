#include "platform/Factory.h"

#include <windows.h>

#include <chrono>
#include <thread>

#include "platform/DecimalRounding.h"
#include "platform/testing/FakeProcessService.h"
#include "platform/testing/MemoryClipboard.h"
#include "platform/testing/MemorySettingsStore.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32DirectoryService.h"
#include "platform/win32/Win32FileSystem.h"

namespace platform {

namespace {

// Stand-ins until the Win32 clock, locale, profile, settings, process and clipboard services land.
class InterimClock : public Clock {
 public:
  LocalTime now() override {
    SYSTEMTIME local{};
    ::GetLocalTime(&local);
    return LocalTime{local.wYear, local.wMonth,  local.wDay,
                     local.wHour, local.wMinute, local.wSecond + local.wMilliseconds / 1000.0};
  }
  void sleepMilliseconds(std::int32_t milliseconds) override {
    if (milliseconds > 0) ::Sleep(static_cast<DWORD>(milliseconds));
  }
};

class InterimLocale : public Locale {
 public:
  std::string formatDate(const LocalTime& time) override {
    return std::to_string(time.day) + "." + std::to_string(time.month) + "." + std::to_string(time.year);
  }
  std::string formatTime(const LocalTime& time) override {
    return std::to_string(time.hour) + ":" + std::to_string(time.minute);
  }
  std::string formatNumber(double value, std::string_view pattern) override {
    const auto point = pattern.find('.');
    const auto zeros = [](std::string_view part) {
      return static_cast<int>(std::count(part.begin(), part.end(), '0'));
    };
    return roundedDecimal(value, zeros(pattern.substr(0, point)),
                          point == std::string_view::npos ? 0 : zeros(pattern.substr(point + 1)));
  }
};

}  // namespace

Services createServices(const std::string& /*applicationName*/) {
  Services services;
  services.files = std::make_shared<win32::Win32FileSystem>();
  services.directories = std::make_shared<win32::Win32DirectoryService>();
  services.settings = std::make_shared<testing::MemorySettingsStore>();
  services.processes = std::make_shared<testing::FakeProcessService>();
  services.clock = std::make_shared<InterimClock>();
  services.locale = std::make_shared<InterimLocale>();
  services.clipboard = std::make_shared<testing::MemoryClipboard>();
  return services;
}

const PathRules& pathRules() {
  return windowsPathRules;
}

std::string executableFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const auto separator = path.find_last_of(L"\\/");
  return win32::toUtf8(separator == std::wstring::npos ? std::wstring() : path.substr(0, separator));
}

}  // namespace platform
