// JSON lines: the protocol's reader takes exactly the lines a document parser takes, and reads the same
// values from them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "edgesim/protocol/JsonText.h"
#include "edgesim/protocol/VariantCodec.h"

namespace {

using edgesim::protocol::Json;
using edgesim::protocol::JsonValue;

Json document(const JsonValue& value) {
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
        list.push_back(document(element));
      return list;
    }
    case JsonValue::Type::Object: {
      Json object = Json::object();
      std::string key;
      bool isKey = true;
      for (const JsonValue element : value.elements()) {
        if (isKey) key = element.text();
        if (!isKey) object[key] = document(element);
        isKey = !isKey;
      }
      return object;
    }
  }
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  // The document parser takes a NUL byte for the end of its input.
  if (line.find('\0') != std::string_view::npos) return 0;
  const Json parsed = Json::parse(line, nullptr, false);
  const edgesim::protocol::JsonText text(line);
  if (text.valid() != !parsed.is_discarded()) std::abort();
  // Values are compared where printing them, which recurses once per level, stays shallow.
  if (text.valid() && text.depth() < 200 && document(text.root()).dump() != parsed.dump()) std::abort();
  return 0;
}
