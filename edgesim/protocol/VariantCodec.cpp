#include "edgesim/protocol/VariantCodec.h"

#include <cmath>
#include <limits>

#include "edgesim/protocol/ProtocolError.h"

namespace edgesim::protocol {
namespace {

using solidedge::Variant;

double decodeSpecialDouble(const Json& text) {
  if (text == "nan") return std::numeric_limits<double>::quiet_NaN();
  if (text == "inf") return std::numeric_limits<double>::infinity();
  if (text == "-inf") return -std::numeric_limits<double>::infinity();
  throw ProtocolError("Unknown double value " + text.dump());
}

std::int32_t decodeInt(const Json& json) {
  if (json.is_number_unsigned()) {
    auto value = json.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      throw ProtocolError("Integer out of range: " + json.dump());
    return static_cast<std::int32_t>(value);
  }
  auto value = json.get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw ProtocolError("Integer out of range: " + json.dump());
  return static_cast<std::int32_t>(value);
}

Variant decodeTagged(const Json& json, HandleMap& handles) {
  const auto kind = json.find("kind");
  const bool kindGiven = kind != json.end() && kind->is_string();
  if (json.size() == (kindGiven ? 2u : 1u) && json.contains("object")) {
    const Json& handle = json["object"];
    if (handle.is_null()) return Variant(solidedge::ObjectRef());
    if (!handle.is_number_integer()) throw ProtocolError("Object handle is no integer: " + handle.dump());
    if (!kindGiven) return Variant(handles.objectFor(handle.get<Handle>()));
    return Variant(handles.objectOfKind(handle.get<Handle>(), kind->get<std::string>()));
  }
  if (json.size() == 1 && json.contains("double")) return Variant(decodeSpecialDouble(json["double"]));
  throw ProtocolError("Unknown value " + toLine(json));
}

Variant decode(const Json& json, HandleMap& handles, int depth) {
  switch (json.type()) {
    case Json::value_t::null:
      return Variant();
    case Json::value_t::boolean:
      return Variant(json.get<bool>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return Variant(decodeInt(json));
    case Json::value_t::number_float:
      return Variant(json.get<double>());
    case Json::value_t::string:
      return Variant(json.get_ref<const std::string&>());
    case Json::value_t::object:
      return decodeTagged(json, handles);
    case Json::value_t::array: {
      if (depth >= maxListDepth) throw ProtocolError("Lists nested too deeply");
      Variant::List list;
      list.reserve(json.size());
      for (const Json& item : json)
        list.push_back(decode(item, handles, depth + 1));
      return Variant(std::move(list));
    }
    default:
      throw ProtocolError("Unknown value " + toLine(json));
  }
}

}  // namespace

Variant decodeVariant(const Json& json, HandleMap& handles) {
  return decode(json, handles, 0);
}

std::vector<Variant> decodeList(const Json& json, HandleMap& handles) {
  if (!json.is_array()) throw ProtocolError("Expected a list, got " + toLine(json));
  std::vector<Variant> values;
  values.reserve(json.size());
  for (const Json& item : json)
    values.push_back(decode(item, handles, 1));
  return values;
}

std::string toLine(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace edgesim::protocol
