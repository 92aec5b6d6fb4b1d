#pragma once

#include <memory>
#include <vector>

#include "edgesim/JsonReader.h"
#include "edgesim/model/Document.h"

namespace edgesim {

// The version of the file format that EdgeSim writes. It reads version 1 too: form numbers 4 to 9 become
// the paper-size codes of their sizes, texts and lines become text boxes and lines.
constexpr std::int32_t draftFormatVersion = 2;

// The document model in EdgeSim's JSON form, both ways. Reading checks the whole structure and fails
// with a Failure naming the first fault; writing keeps the key order of the format, so output is stable.
std::shared_ptr<Document> documentFromJson(const Json& json);
Json documentToJson(const Document& document);

std::shared_ptr<DrawingObject> objectFromJson(const JsonReader& reader,
                                              std::int32_t version = draftFormatVersion);
Json objectToJson(const DrawingObject& object);

std::vector<std::shared_ptr<PropertySet>> propertySetsFromJson(const JsonReader& reader);
Json propertySetsToJson(const std::vector<std::shared_ptr<PropertySet>>& sets);

}  // namespace edgesim
