#pragma once

#include <nlohmann/json.hpp>

#include "edgesim/protocol/HandleMap.h"
#include "edgesim/protocol/JsonText.h"
#include "solidedge/automation/Variant.h"

namespace edgesim::protocol {

using Json = nlohmann::ordered_json;

// Variants on the wire (JsonLine writes them): empty null, bool true/false, int a JSON integer, double a
// JSON number with a fraction or exponent ({"double": "nan" | "inf" | "-inf"} when not finite), text a
// string, object {"object": handle, "kind": K} ("kind" optional; {"object": null} for an empty reference),
// list an array.
// Throws ProtocolError for a form that is none of the above.
solidedge::Variant decodeVariant(const JsonValue& json, HandleMap& handles);
// A value held as a document, read through its text.
solidedge::Variant decodeVariant(const Json& json, HandleMap& handles);

std::vector<solidedge::Variant> decodeList(const JsonValue& json, HandleMap& handles);

// One line of JSON: invalid UTF-8 in texts is replaced rather than thrown.
std::string toLine(const Json& json);

}  // namespace edgesim::protocol
