#pragma once

#include <string>

#include "edgesim/protocol/JsonText.h"
#include "edgesim/protocol/VariantCodec.h"

namespace tests {

// What the protocol's JSON reader reads from a value, as a document, to hold against what the document
// parser makes of the same text. Recurses once per level.
inline edgesim::protocol::Json jsonDocument(const edgesim::protocol::JsonValue& value) {
  using edgesim::protocol::Json;
  using edgesim::protocol::JsonValue;
  switch (value.type()) {
    case JsonValue::Type::Null:
      return nullptr;
    case JsonValue::Type::Bool:
      return value.boolean();
    case JsonValue::Type::Integer:
      if (value.isUnsigned()) return std::stoull(std::string(value.raw()));
      return *value.int64();
    case JsonValue::Type::Number:
      return value.number();
    case JsonValue::Type::Text:
      return value.text();
    case JsonValue::Type::List: {
      Json list = Json::array();
      for (const JsonValue element : value.elements())
        list.push_back(jsonDocument(element));
      return list;
    }
    case JsonValue::Type::Object: {
      Json object = Json::object();
      std::string key;
      bool isKey = true;
      for (const JsonValue element : value.elements()) {
        if (isKey) key = element.text();
        if (!isKey) object[key] = jsonDocument(element);
        isKey = !isKey;
      }
      return object;
    }
  }
  return {};
}

}  // namespace tests
