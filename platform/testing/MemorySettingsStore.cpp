/*
 * Keeps settings in a map under a case-folded triple of application, section and key. Reads and
 * writes both build that triple through keyOf, so "Main" and "MAIN" reach the same value. save
 * adds the scripted failure and the counter on top of set.
 */
#include "platform/testing/MemorySettingsStore.h"

#include "platform/ServiceError.h"
#include "platform/Unicode.h"

namespace platform::testing {

std::string MemorySettingsStore::get(std::string_view application, std::string_view section,
                                     std::string_view key, std::string_view defaultValue) {
  // The default covers only a missing key; a stored empty string is returned as it is.
  return value(application, section, key).value_or(std::string(defaultValue));
}

void MemorySettingsStore::save(std::string_view application, std::string_view section, std::string_view key,
                               std::string_view value) {
  // Fails before anything changes: the old value stays and saves() does not count the attempt.
  if (m_saveFails)
    throw ServiceError(errors::permissionDenied, "Cannot save the setting \"" + std::string(key) + "\"");
  ++m_saves;
  set(application, section, key, value);
}

void MemorySettingsStore::set(std::string_view application, std::string_view section, std::string_view key,
                              std::string_view value) {
  m_values[keyOf(application, section, key)] = std::string(value);
}

std::optional<std::string> MemorySettingsStore::value(std::string_view application, std::string_view section,
                                                      std::string_view key) const {
  const auto found = m_values.find(keyOf(application, section, key));
  if (found == m_values.end()) return std::nullopt;
  return found->second;
}

MemorySettingsStore::Key MemorySettingsStore::keyOf(std::string_view application, std::string_view section,
                                                    std::string_view key) {
  // The parts stay separate, so ("ab", "c") and ("a", "bc") cannot collide as joined strings
  // could.
  return {foldCase(application), foldCase(section), foldCase(key)};
}

}  // namespace platform::testing
