/*
 * An in-memory settings store with two ways in: get and save come from the base interface, while
 * set and value let a test prepare and inspect the same contents directly.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "platform/SettingsStore.h"

namespace platform::testing {

// Settings in memory; application, section and key ignore case as the store does.
class MemorySettingsStore : public SettingsStore {
 public:
  std::string get(std::string_view application, std::string_view section, std::string_view key,
                  std::string_view defaultValue) override;
  void save(std::string_view application, std::string_view section, std::string_view key,
            std::string_view value) override;  // throws ServiceError when told to fail

  // Works even while saves are told to fail, and does not raise saves().
  void set(std::string_view application, std::string_view section, std::string_view key,
           std::string_view value);
  // Tells a missing setting (nullopt) from one stored as an empty string, which get with an empty
  // default cannot.
  std::optional<std::string> value(std::string_view application, std::string_view section,
                                   std::string_view key) const;
  // Stays in force until switched off again; reads are not affected.
  void setSaveFails(bool fails) { m_saveFails = fails; }
  int saves() const { return m_saves; }

 private:
  using Key = std::tuple<std::string, std::string, std::string>;
  static Key keyOf(std::string_view application, std::string_view section, std::string_view key);

  std::map<Key, std::string> m_values;
  int m_saves = 0;
  bool m_saveFails = false;
};

}  // namespace platform::testing
