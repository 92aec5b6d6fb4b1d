#include "run/StoredSettings.h"

#include <charconv>

#include "solidedge/SkipOnFailure.h"
#include "support/Text.h"

using solidedge::skipOnFailure;

namespace {

constexpr const char* application = "Sorvane";
constexpr const char* section = "PathAndTemplate";

// "0" unchecks chkForm; any other number, and a text that is no number, keeps the default (checked).
std::int32_t exchangeByValue(const std::string& stored) {
  const std::string trimmed = text::trimBlanks(stored);
  std::int32_t value = 1;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (error != std::errc() || end != trimmed.data() + trimmed.size()) return 1;
  return value == 0 ? 0 : 1;
}

}  // namespace

StoredSettings StoredSettings::read(platform::SettingsStore& store) {
  StoredSettings settings;
  settings.lastPath = store.get(application, section, "LastPath", settings.lastPath);
  settings.normalTemplate = store.get(application, section, "NormalTemplate", settings.normalTemplate);
  settings.exchangeBy = exchangeByValue(store.get(application, section, "ExchangeBy", "1"));
  return settings;
}

void StoredSettings::save(platform::SettingsStore& store) const {
  skipOnFailure([&] { store.save(application, section, "LastPath", lastPath); });
  skipOnFailure([&] { store.save(application, section, "NormalTemplate", normalTemplate); });
  skipOnFailure([&] { store.save(application, section, "ExchangeBy", std::to_string(exchangeBy)); });
}
