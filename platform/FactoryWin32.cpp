#include "platform/Factory.h"

#include <windows.h>

#include <cstdlib>

#include "platform/SystemClock.h"
#include "platform/SystemMetafileService.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32DirectoryService.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Locale.h"
#include "platform/win32/Win32PrivateProfile.h"
#include "platform/win32/Win32ProcessService.h"
#include "platform/win32/Win32SettingsStore.h"

namespace platform {

// The settings store needs no application name: the registry keeps every application's settings apart
// under its own key. The clipboard is the desktop's, shared with the CAD application, so no folder of one
// is needed.
Services createServices(const std::string& /*applicationName*/,
                        SharedClipboardFolder /*sharedClipboardFolder*/) {
  Services services;
  services.files = std::make_shared<win32::Win32FileSystem>();
  services.profile = std::make_shared<win32::Win32PrivateProfile>();
  services.settings = std::make_shared<win32::Win32SettingsStore>();
  services.directories = std::make_shared<win32::Win32DirectoryService>();
  services.processes = std::make_shared<win32::Win32ProcessService>();
  services.clock = std::make_shared<SystemClock>();
  services.locale = std::make_shared<win32::Win32Locale>();
  services.clipboard = std::make_shared<win32::Win32Clipboard>();
  services.metafiles = createMetafileService();
  return services;
}

std::shared_ptr<MetafileService> createMetafileService() {
  return std::make_shared<SystemMetafileService>();
}

const PathRules& pathRules() {
  return windowsPathRules;
}

void ignoreWriteSignals() {}

void setEnvironmentVariable(const std::string& name, const std::optional<std::string>& value) {
  // _wputenv_s keeps the C runtime's copy (getenv) and the process environment alike; "" removes.
  ::_wputenv_s(win32::toWide(name).c_str(), value ? win32::toWide(*value).c_str() : L"");
}

bool standardErrorIsTerminal() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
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
