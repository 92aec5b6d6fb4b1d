/*
 * Walks a parsed JSON tree while building up the path used in error messages. A reader only points
 * at its value, so the tree must outlive the readers taken from it. Stepping into a field or
 * element yields a new reader with a longer path, and the typed getters check the kind before
 * converting.
 */
#include "edgesim/JsonReader.h"

#include <limits>

#include "solidedge/automation/Failure.h"

namespace edgesim {

void JsonReader::fail(const std::string& problem) const {
  throw solidedge::Failure(solidedge::codes::fail, (m_where.empty() ? "file" : m_where) + ": " + problem);
}

void JsonReader::requireObject() const {
  if (!m_value->is_object()) fail("expected an object");
}

JsonReader JsonReader::field(const std::string& key) const {
  auto found = optionalField(key);
  // A field set to null is reported as missing too, since optionalField treats both alike.
  if (!found) fail("missing \"" + key + "\"");
  return *found;
}

std::optional<JsonReader> JsonReader::optionalField(const std::string& key) const {
  requireObject();
  auto found = m_value->find(key);
  if (found == m_value->end() || found->is_null()) return std::nullopt;
  // The top level has an empty path, so "sections" gets no leading dot, while "working" below it
  // becomes "sections.working".
  return JsonReader(*found, m_where.empty() ? key : m_where + "." + key);
}

std::vector<JsonReader> JsonReader::elements() const {
  if (!m_value->is_array()) fail("expected an array");
  std::vector<JsonReader> result;
  for (std::size_t i = 0; i < m_value->size(); ++i)
    result.emplace_back((*m_value)[i], m_where + "[" + std::to_string(i) + "]");
  return result;
}

std::string JsonReader::text() const {
  if (!m_value->is_string()) fail("expected a text");
  return m_value->get<std::string>();
}

std::int32_t JsonReader::integer() const {
  // A number written with a fraction is refused even when it is whole, such as 1.0.
  if (!m_value->is_number_integer()) fail("expected a whole number");
  auto value = m_value->get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    fail("number out of range");
  return static_cast<std::int32_t>(value);
}

double JsonReader::number() const {
  if (!m_value->is_number()) fail("expected a number");
  return m_value->get<double>();
}

bool JsonReader::boolean() const {
  if (!m_value->is_boolean()) fail("expected true or false");
  return m_value->get<bool>();
}

}  // namespace edgesim
