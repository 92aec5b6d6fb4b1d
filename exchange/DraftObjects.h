#pragma once

#include <cstdint>
#include <string>

#include "solidedge/automation/Automation.h"

// The paths through Solid Edge's object model that the exchange walks again and again, by the dispatch
// identifiers and names that Solid Edge publishes.
namespace draft {

namespace id {
constexpr solidedge::DispId defaultMember = 0;
constexpr solidedge::DispId activeDocument = 2;
constexpr solidedge::DispId activeWindow = 8;
constexpr solidedge::DispId documents = 21;
constexpr solidedge::DispId documentCount = 3;
constexpr solidedge::DispId openDocument = 6;
constexpr solidedge::DispId versionText = 58;
constexpr solidedge::DispId windowState = 62;
constexpr solidedge::DispId idle = 63;
constexpr solidedge::DispId activeDocumentType = 76;
constexpr solidedge::DispId startCommand = 79;
constexpr solidedge::DispId displayAlerts = 18;
constexpr solidedge::DispId visible = 59;

constexpr solidedge::DispId activateDocument = 1;
constexpr solidedge::DispId closeDraft = 6;
constexpr solidedge::DispId propertySets = 52;
constexpr solidedge::DispId units = 68;
constexpr solidedge::DispId formatUnit = 2;
constexpr solidedge::DispId allSheets = 4197;
constexpr solidedge::DispId addSheet = 105;
constexpr solidedge::DispId activeSheet = 4198;
constexpr solidedge::DispId sections = 4199;
constexpr solidedge::DispId updatePropertyText = 4213;
constexpr solidedge::DispId blocks = 4217;
constexpr solidedge::DispId blockCount = 109;
constexpr solidedge::DispId blockName = 104;
constexpr solidedge::DispId deleteBlock = 112;
constexpr solidedge::DispId workingSection = 113;
constexpr solidedge::DispId backgroundSection = 114;
constexpr std::int32_t backgroundPosition = 2;

constexpr solidedge::DispId sectionSheets = 104;
constexpr solidedge::DispId sheetCount = 103;
constexpr solidedge::DispId sheetName = 106;
constexpr solidedge::DispId activateSheet = 115;
constexpr solidedge::DispId sheetSetup = 123;
constexpr solidedge::DispId setupFormNumber = 12;
constexpr solidedge::DispId setupWidth = 13;
constexpr solidedge::DispId setupHeight = 11;
constexpr solidedge::DispId drawingObjects = 2049;
constexpr solidedge::DispId layers = 16384;
constexpr solidedge::DispId layerShown = 14;

constexpr solidedge::DispId objectText = 8228;
constexpr solidedge::DispId objectVisible = 8226;
constexpr solidedge::DispId attributeSets = 0xfff9;
constexpr solidedge::DispId isAttributeSetPresent = 0xfffc;

constexpr solidedge::DispId addProperty = 8;
constexpr solidedge::DispId saveProperties = 5;
constexpr std::int32_t templateProperty = 7;
}  // namespace id

namespace command {
constexpr std::int32_t backgroundView = 10211;
constexpr std::int32_t workingView = 10212;
constexpr std::int32_t copy = 57634;
constexpr std::int32_t deleteSelection = 40212;
constexpr std::int32_t paste = 11099;
}  // namespace command

constexpr std::int32_t draftType = 2;
constexpr std::int32_t backgroundSectionType = 1;
constexpr std::int32_t customSize = -2;
constexpr std::int32_t textAttributeType = 8;
inline const std::string markSet = "$$SVSET1";
inline const std::string markAttribute = "$$SVATT1";

// The sheets collection of a draft's background section.
inline solidedge::Variant backgroundSheets(const solidedge::Variant& document) {
  return document.get(id::sections).get(id::defaultMember, id::backgroundPosition).get(id::sectionSheets);
}
// The first sheet of the section that `section` of the sections collection gives.
inline solidedge::Variant firstSheetOf(const solidedge::Variant& document, solidedge::DispId section) {
  return document.get(id::sections).get(section).get(id::sectionSheets).get(id::defaultMember, 1);
}
inline std::string sheetName(const solidedge::Variant& sheet) {
  return sheet.get(id::sheetName).asText();
}
inline std::int32_t formNumber(const solidedge::Variant& sheet) {
  return sheet.get(id::sheetSetup).get(id::setupFormNumber).asInt();
}
inline solidedge::Variant propertySet(const solidedge::Variant& document, const std::string& name) {
  return document.get(id::propertySets).get("Item", name);
}
inline solidedge::Variant item(const solidedge::Variant& collection, const solidedge::Variant& key) {
  return collection.get("Item", key);
}
inline std::int32_t count(const solidedge::Variant& collection) {
  return collection.get("Count").asInt();
}

}  // namespace draft
