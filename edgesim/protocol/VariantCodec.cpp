#include "edgesim/protocol/VariantCodec.h"

#include <cmath>
#include <limits>

#include "edgesim/protocol/ProtocolError.h"

namespace edgesim::protocol {
namespace {

using solidedge::Variant;

double decodeSpecialDouble(const JsonValue& text) {
  if (text.textIs("nan")) return std::numeric_limits<double>::quiet_NaN();
  if (text.textIs("inf")) return std::numeric_limits<double>::infinity();
  if (text.textIs("-inf")) return -std::numeric_limits<double>::infinity();
  throw ProtocolError("Unknown double value " + std::string(text.raw()));
}

std::int32_t decodeInt(const JsonValue& json) {
  const std::optional<std::int64_t> value = json.int64();
  if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max())
    throw ProtocolError("Integer out of range: " + std::string(json.raw()));
  return static_cast<std::int32_t>(*value);
}

Variant decodeTagged(const JsonValue& json, HandleMap& handles) {
  bool others = false;
  const auto [handle, kind, special] = json.fields<3>({"object", "kind", "double"}, &others);
  if (!others && handle && !special && (!kind || kind->isText())) {
    if (handle->isNull()) return Variant(solidedge::ObjectRef());
    if (!handle->isInteger())
      throw ProtocolError("Object handle is no integer: " + std::string(handle->raw()));
    const std::optional<std::int64_t> number = handle->int64();
    if (!number) throw ProtocolError("Unknown object handle " + std::string(handle->raw()));
    if (!kind) return Variant(handles.objectFor(*number));
    return Variant(handles.objectOfKind(*number, kind->text()));
  }
  if (!others && special && !handle && !kind) return Variant(decodeSpecialDouble(*special));
  throw ProtocolError("Unknown value " + std::string(json.raw()));
}

Variant decode(const JsonValue& json, HandleMap& handles, int depth) {
  switch (json.type()) {
    case JsonValue::Type::Null:
      return Variant();
    case JsonValue::Type::Bool:
      return Variant(json.boolean());
    case JsonValue::Type::Integer:
      return Variant(decodeInt(json));
    case JsonValue::Type::Number:
      return Variant(json.number());
    case JsonValue::Type::Text:
      return Variant(json.text());
    case JsonValue::Type::Object:
      return decodeTagged(json, handles);
    case JsonValue::Type::List: {
      if (depth >= maxListDepth) throw ProtocolError("Lists nested too deeply");
      Variant::List list;
      for (const JsonValue item : json.elements())
        list.push_back(decode(item, handles, depth + 1));
      return Variant(std::move(list));
    }
  }
  throw ProtocolError("Unknown value " + std::string(json.raw()));
}

}  // namespace

Variant decodeVariant(const JsonValue& json, HandleMap& handles) {
  return decode(json, handles, 0);
}

Variant decodeVariant(const Json& json, HandleMap& handles) {
  const std::string line = toLine(json);
  const JsonText text(line);
  return decodeVariant(text.root(), handles);
}

std::vector<Variant> decodeList(const JsonValue& json, HandleMap& handles) {
  if (!json.isList()) throw ProtocolError("Expected a list, got " + std::string(json.raw()));
  std::vector<Variant> values;
  for (const JsonValue item : json.elements())
    values.push_back(decode(item, handles, 1));
  return values;
}

std::string toLine(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace edgesim::protocol
