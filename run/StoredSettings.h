#pragma once

#include <cstdint>
#include <string>

#include "platform/SettingsStore.h"

// The window's settings as the settings store keeps them per user (application "Sorvane", section
// "PathAndTemplate"), texts as they stood in the boxes.
struct StoredSettings {
  std::string lastPath;                       // LastPath: frmPath
  std::string normalTemplate = "Normal.dft";  // NormalTemplate: frmNormal
  std::int32_t exchangeBy = 1;                // ExchangeBy: chkForm, 1 checked

  // Absent values take the defaults above; an ExchangeBy other than "0" counts as checked.
  static StoredSettings read(platform::SettingsStore& store);
  // Each value on its own: one that cannot be saved does not keep the others from it.
  void save(platform::SettingsStore& store) const;
};
