#include "platform/win32/Win32SettingsStore.h"

#include <windows.h>

#include "platform/ServiceError.h"
#include "platform/win32/ScopedHandle.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Error.h"

namespace platform::win32 {

namespace {

std::string settingName(std::string_view application, std::string_view section, std::string_view key) {
  return std::string(application) + "\\" + std::string(section) + "\\" + std::string(key);
}

// A name that would address another key ("a\b") or none.
bool usableKeyName(std::string_view name) {
  // The path goes on as c_str(), so a NUL inside a name would cut it there and "a\0b" would
  // address "a".
  return !name.empty() && name.find('\\') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace

std::wstring Win32SettingsStore::sectionKey(std::string_view application, std::string_view section) {
  return L"Software\\VB and VBA Program Settings\\" + toWide(application) + L"\\" + toWide(section);
}

std::string Win32SettingsStore::get(std::string_view application, std::string_view section,
                                    std::string_view key, std::string_view defaultValue) {
  if (!usableKeyName(application) || !usableKeyName(section)) return std::string(defaultValue);
  const std::wstring subKey = sectionKey(application, section);
  const std::wstring name = toWide(key);
  // The value may grow between the size query and the read; ask again then.
  for (;;) {
    DWORD size = 0;
    LSTATUS status = ::RegGetValueW(HKEY_CURRENT_USER, subKey.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr,
                                    nullptr, &size);
    if (status != ERROR_SUCCESS) return std::string(defaultValue);
    // The size is in bytes, the buffer in UTF-16 units with one to spare: a reported 8 bytes give
    // 8 / 2 + 1 = 5 units, and the read is told 10 bytes.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    status = ::RegGetValueW(HKEY_CURRENT_USER, subKey.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr,
                            text.data(), &size);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) return std::string(defaultValue);
    // Taken up to the first NUL, which drops the unused end of the buffer.
    return toUtf8(text.c_str());
  }
}

void Win32SettingsStore::save(std::string_view application, std::string_view section, std::string_view key,
                              std::string_view value) {
  const std::string name = settingName(application, section, key);
  if (!usableKeyName(application) || !usableKeyName(section) || key.find('\0') != std::string_view::npos ||
      value.find('\0') != std::string_view::npos) {
    throw ServiceError(errors::permissionDenied,
                       "Cannot save the setting \"" + name + "\": not a registry text");
  }
  RegistryKey opened;
  const LSTATUS created =
      ::RegCreateKeyExW(HKEY_CURRENT_USER, sectionKey(application, section).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, opened.receive(), nullptr);
  if (created != ERROR_SUCCESS)
    throw win32Error(static_cast<DWORD>(created), "Cannot save the setting", name);
  const std::wstring text = toWide(value);
  const LSTATUS written = ::RegSetValueExW(opened.get(), toWide(key).c_str(), 0, REG_SZ,
                                           reinterpret_cast<const BYTE*>(text.c_str()),
                                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  if (written != ERROR_SUCCESS)
    throw win32Error(static_cast<DWORD>(written), "Cannot save the setting", name);
}

}  // namespace platform::win32
