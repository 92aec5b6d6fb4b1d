#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "edgesim/protocol/HandleMap.h"
#include "solidedge/automation/Variant.h"

namespace edgesim::protocol {

// Writes one protocol line as JSON text directly, without building a document first: the separators
// follow from the calls (a key or a list element after another gets its comma, seen from the character
// written last). Variants take the wire
// forms of VariantCodec.h; texts with invalid UTF-8 get U+FFFD in place of each bad byte, as toLine does.
class JsonLine {
 public:
  JsonLine();

  JsonLine& beginObject();
  JsonLine& endObject();
  JsonLine& beginList();
  JsonLine& endList();
  JsonLine& key(std::string_view name);

  JsonLine& null();
  JsonLine& boolean(bool value);
  JsonLine& integer(std::int64_t value);
  JsonLine& number(double value);
  JsonLine& text(std::string_view value);
  // Objects go as the handles that `handles` gives them.
  JsonLine& variant(const solidedge::Variant& value, HandleMap& handles);
  JsonLine& list(const std::vector<solidedge::Variant>& values, HandleMap& handles);

  // The line with its newline.
  std::string finish();

 private:
  // Writes the comma in front of an element that follows another in the open object or list.
  void element();

  std::string m_text;
};

}  // namespace edgesim::protocol
