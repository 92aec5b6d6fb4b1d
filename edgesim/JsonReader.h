#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace edgesim {

using Json = nlohmann::ordered_json;

// Typed, checked access to one value of a parsed file. Every refusal names where in the file it is
// ("sections.working[0].form: expected a whole number"), so a broken file says what is wrong.
class JsonReader {
 public:
  JsonReader(const Json& value, std::string where) : m_value(&value), m_where(std::move(where)) {}

  JsonReader field(const std::string& key) const;                         // required
  std::optional<JsonReader> optionalField(const std::string& key) const;  // absent or null: none
  std::vector<JsonReader> elements() const;                               // the value must be an array

  std::string text() const;
  std::int32_t integer() const;
  double number() const;
  bool boolean() const;
  const Json& raw() const { return *m_value; }
  const std::string& where() const { return m_where; }

  [[noreturn]] void fail(const std::string& problem) const;

 private:
  void requireObject() const;

  const Json* m_value;
  std::string m_where;
};

}  // namespace edgesim
