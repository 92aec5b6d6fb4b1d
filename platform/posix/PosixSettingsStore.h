#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/PrivateProfile.h"
#include "platform/SettingsStore.h"

namespace platform::posix {

// Settings in ${XDG_CONFIG_HOME:-$HOME/.config}/<applicationName>/settings.ini, one INI section per
// settings section, written through the private-profile service. Sections of another application key than
// `applicationName` are kept apart as "<application>/<section>". A value reads back exactly as saved.
class PosixSettingsStore : public SettingsStore {
 public:
  PosixSettingsStore(std::string applicationName, std::shared_ptr<PrivateProfile> profile);

  std::string get(std::string_view application, std::string_view section, std::string_view key,
                  std::string_view defaultValue) override;
  void save(std::string_view application, std::string_view section, std::string_view key,
            std::string_view value) override;

  // The settings file, or nothing when neither XDG_CONFIG_HOME nor HOME names a folder.
  std::optional<std::string> settingsFile() const;

 private:
  std::string iniSection(std::string_view application, std::string_view section) const;

  std::string m_applicationName;
  std::shared_ptr<PrivateProfile> m_profile;
};

}  // namespace platform::posix
