#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/DraftOutcome.h"

#include "solidedge/ObjectModelIds.h"
#include "solidedge/automation/Automation.h"

// The paths through Solid Edge's object model that the exchange walks again and again, and the marks it
// leaves on template objects.
namespace draft {

inline const std::string markSet = "$$SVSET1";
inline const std::string markAttribute = "$$SVATT1";

// The sheets collection of a draft's background section.
inline solidedge::Variant backgroundSheets(const solidedge::Variant& document) {
  namespace ids = solidedge::ids;
  return document.get(ids::draft::Sections)
      .get(ids::DefaultMember, ids::sections::BackgroundItem)
      .get(ids::section::Sheets);
}
// The first sheet of the section that `section` of the sections collection gives.
inline solidedge::Variant firstSheetOf(const solidedge::Variant& document, solidedge::DispId section) {
  namespace ids = solidedge::ids;
  return document.get(ids::draft::Sections).get(section).get(ids::section::Sheets).get(ids::DefaultMember, 1);
}
inline std::string sheetName(const solidedge::Variant& sheet) {
  return sheet.get(solidedge::ids::sheet::Name).asText();
}
// Every working sheet of the draft with the background sheet it shows.
inline std::vector<WorkingSheet> workingSheets(const solidedge::Variant& document) {
  namespace ids = solidedge::ids;
  std::vector<WorkingSheet> sheets;
  for (const solidedge::Variant& sheet : document.get(ids::draft::Sections)
                                             .get(ids::sections::WorkingSection)
                                             .get(ids::section::Sheets)
                                             .items()) {
    const solidedge::Variant background = sheet.get("Background");
    sheets.push_back({sheetName(sheet), background.isNothing() ? std::string() : sheetName(background)});
  }
  return sheets;
}
inline std::int32_t formNumber(const solidedge::Variant& sheet) {
  namespace ids = solidedge::ids;
  return sheet.get(ids::sheet::SheetSetup).get(ids::sheetSetup::FormNumber).asInt();
}
inline solidedge::Variant propertySet(const solidedge::Variant& document, const std::string& name) {
  return document.get(solidedge::ids::draft::Properties).get("Item", name);
}
inline solidedge::Variant item(const solidedge::Variant& collection, const solidedge::Variant& key) {
  return collection.get("Item", key);
}
inline std::int32_t count(const solidedge::Variant& collection) {
  return collection.get("Count").asInt();
}

}  // namespace draft
