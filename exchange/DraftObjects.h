#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exchange/DraftOutcome.h"

#include "solidedge/automation/Automation.h"
#include "solidedge/automation/ObjectModelIds.h"

// The paths through Solid Edge's object model that the exchange walks again and again, and the marks it
// leaves on template objects.
namespace draft {

inline const std::string markSet = "$$SVSET1";
inline const std::string markAttribute = "$$SVATT1";

// A draft's background section: BackgroundSection of its sections; where the application has no such
// member, the item that the object model has always given it (the order of the sections is not
// documented).
inline solidedge::Variant backgroundSection(const solidedge::Variant& document) {
  namespace ids = solidedge::ids;
  const solidedge::Variant sections = document.get(ids::draft::Sections);
  if (auto section = solidedge::unlessMissing([&] { return sections.get(ids::sections::BackgroundSection); }))
    return *section;
  return sections.get(ids::DefaultMember, ids::sections::BackgroundItem);
}
// Whether the application gives the background section by its member, as backgroundSection takes it.
inline bool hasBackgroundSectionMember(const solidedge::Variant& document) {
  namespace ids = solidedge::ids;
  const solidedge::Variant sections = document.get(ids::draft::Sections);
  return solidedge::unlessMissing([&] { return sections.get(ids::sections::BackgroundSection); }).has_value();
}
// The sheets collection of a draft's background section.
inline solidedge::Variant backgroundSheets(const solidedge::Variant& document) {
  return backgroundSection(document).get(solidedge::ids::section::Sheets);
}

// The members that only some kinds of drawing objects have: block occurrences and drawing-view lines have
// neither text nor visibility flag, and block occurrences no attribute sets. A member that an object lacks
// reads as none and is not written.
inline std::optional<std::string> objectText(const solidedge::Variant& object) {
  return solidedge::unlessMissing([&] { return object.get(solidedge::ids::drawingObject::Text).asText(); });
}
inline std::optional<bool> objectVisible(const solidedge::Variant& object) {
  return solidedge::unlessMissing(
      [&] { return object.get(solidedge::ids::drawingObject::Visible).asBool(); });
}
inline void setObjectVisible(const solidedge::Variant& object, bool visible) {
  solidedge::unlessMissing([&] {
    object.put(solidedge::ids::drawingObject::Visible, visible);
    return true;
  });
}
inline bool hasAttributeSet(const solidedge::Variant& object, const std::string& name) {
  return solidedge::unlessMissing(
             [&] { return object.get(solidedge::ids::drawingObject::IsAttributeSetPresent, name).asBool(); })
      .value_or(false);
}
// The first sheet of a section.
inline solidedge::Variant firstSheetOf(const solidedge::Variant& section) {
  namespace ids = solidedge::ids;
  return section.get(ids::section::Sheets).get(ids::Item, 1);
}
inline solidedge::Variant workingSection(const solidedge::Variant& document) {
  return document.get(solidedge::ids::draft::Sections).get(solidedge::ids::sections::WorkingSection);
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
