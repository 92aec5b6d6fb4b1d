#include "edgesim/ClipboardContent.h"

#include "edgesim/DraftCodec.h"
#include "solidedge/automation/Failure.h"

namespace edgesim {
namespace {

constexpr const char* marker = "edgesimClipboard";

}  // namespace

std::string ClipboardContent::toText() const {
  Json json = Json::object();
  json[marker] = draftFormatVersion;
  json["source"] = source;
  json["properties"] = propertySetsToJson(properties);
  json["objects"] = Json::array();
  for (const auto& object : objects)
    json["objects"].push_back(objectToJson(*object));
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

ClipboardContent ClipboardContent::fromText(const std::string& text) {
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains(marker))
    throw solidedge::Failure(solidedge::codes::fail, "The clipboard holds nothing that can be pasted");
  JsonReader reader(json, "clipboard");
  ClipboardContent content;
  content.source = reader.field("source").text();
  const std::int32_t version = reader.field(marker).integer();
  if (version != 1 && version != draftFormatVersion) reader.field(marker).fail("unknown format version");
  content.properties = propertySetsFromJson(reader.field("properties"));
  for (const JsonReader& element : reader.field("objects").elements())
    content.objects.push_back(objectFromJson(element, version));
  return content;
}

}  // namespace edgesim
