#pragma once

#include <string>
#include <string_view>

namespace platform {

// Per-user settings addressed by application key, section and value name (GetSetting / SaveSetting).
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::string get(std::string_view application, std::string_view section, std::string_view key,
                          std::string_view defaultValue) = 0;
  virtual void save(std::string_view application, std::string_view section, std::string_view key,
                    std::string_view value) = 0;  // throws ServiceError
};

}  // namespace platform
