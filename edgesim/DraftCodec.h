#pragma once

#include <memory>
#include <vector>

#include "edgesim/JsonReader.h"
#include "edgesim/model/Document.h"

namespace edgesim {

// The document model in EdgeSim's JSON form, both ways. Reading checks the whole structure and fails
// with a Failure naming the first fault; writing keeps the key order of the format, so output is stable.
std::shared_ptr<Document> documentFromJson(const Json& json);
Json documentToJson(const Document& document);

std::shared_ptr<DrawingObject> objectFromJson(const JsonReader& reader);
Json objectToJson(const DrawingObject& object);

std::vector<std::shared_ptr<PropertySet>> propertySetsFromJson(const JsonReader& reader);
Json propertySetsToJson(const std::vector<std::shared_ptr<PropertySet>>& sets);

}  // namespace edgesim
