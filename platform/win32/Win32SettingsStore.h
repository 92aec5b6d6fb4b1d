#pragma once

#include "platform/SettingsStore.h"

namespace platform::win32 {

// Settings in the registry where GetSetting / SaveSetting keep them, so those of the program's earlier
// versions carry over: HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<application>\<section>,
// one REG_SZ value per key. Texts come back exactly as saved.
class Win32SettingsStore : public SettingsStore {
 public:
  std::string get(std::string_view application, std::string_view section, std::string_view key,
                  std::string_view defaultValue) override;
  // Throws ServiceError, also for a text with a NUL, which a REG_SZ value cannot hold.
  void save(std::string_view application, std::string_view section, std::string_view key,
            std::string_view value) override;

  // The key below HKEY_CURRENT_USER that holds a section's values.
  static std::wstring sectionKey(std::string_view application, std::string_view section);
};

}  // namespace platform::win32
