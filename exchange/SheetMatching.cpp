#include "exchange/SheetMatching.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "solidedge/automation/ObjectModelIds.h"

namespace matching {

namespace {

// Lengths in the application's unit with three decimals and a point, whatever the user's locale: the
// reasons are records, not texts for the window.
std::string length(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return buffer;
}

std::string quoted(const std::string& name) {
  return "\"" + name + "\"";
}

}  // namespace

bool sameLength(double a, double b) {
  // What counts is the rounded thousandth, not the distance: 0.2096 and 0.2104 both round to 210
  // and agree, while 0.2104 and 0.2106 give 210 and 211 and differ.
  return std::nearbyint(a * 1000.0) == std::nearbyint(b * 1000.0);
}

bool sizeFits(std::int32_t templateForm, double templateWidth, double templateHeight, double draftWidth,
              double draftHeight) {
  if (templateForm != solidedge::ids::sheetSetup::CustomSize) return true;
  // Width is compared with width and height with height, so a sheet turned by 90 degrees does not
  // fit unless it is square.
  return sameLength(templateWidth, draftWidth) && sameLength(templateHeight, draftHeight);
}

std::int32_t mapRowFor(const SheetNameMap& sRepl, const std::string& sheetName) {
  for (std::size_t row = 0; row < sRepl.size(); ++row) {
    if (sRepl[row].empty()) continue;
    // The search stops here, so a later row with the same old name has no effect. The result
    // counts from 0.
    if (sRepl[row].oldName == sheetName) return static_cast<std::int32_t>(row);
  }
  return -1;
}

void planRenames(std::vector<SheetOutcome>& sheets, std::vector<std::string> sheetNames) {
  for (SheetOutcome& sheet : sheets) {
    if (sheet.action != SheetOutcome::Action::Replaced || sheet.templateSheet == sheet.name) continue;
    if (std::find(sheetNames.begin(), sheetNames.end(), sheet.templateSheet) != sheetNames.end()) {
      sheet.nameKept = reason::nameTaken(sheet.templateSheet);
      continue;
    }
    sheet.renamedTo = sheet.templateSheet;
    std::replace(sheetNames.begin(), sheetNames.end(), sheet.name, sheet.renamedTo);
  }
}

namespace reason {

std::string formNumber(std::int32_t form) {
  return "form number " + std::to_string(form);
}
std::string customSize(double width, double height) {
  return "form number -2, size " + length(width) + " x " + length(height);
}
std::string mapRow(std::int32_t row, const SheetNamePair& pair) {
  // Row 0 with the names A and B reads "map row 1: A | B".
  return "map row " + std::to_string(row + 1) + ": " + pair.oldName + " | " + pair.newName;
}
std::string noTemplateForm(std::int32_t form) {
  return "no template sheet of form number " + std::to_string(form);
}
std::string noTemplateSize(double width, double height) {
  return "no template sheet of size " + length(width) + " x " + length(height);
}
std::string noTemplateSheet(const std::string& name) {
  return "no template sheet " + quoted(name);
}
std::string formsDiffer(std::int32_t draftForm, std::int32_t templateForm) {
  return "form number " + std::to_string(draftForm) + " is not the template sheet's " +
         std::to_string(templateForm);
}
std::string notInMap() {
  return "not named in the sheet-name map";
}
std::string rowKeepsSheet(std::int32_t row) {
  return "map row " + std::to_string(row + 1) + " keeps it";
}
std::string nameTaken(const std::string& name) {
  return "the draft has a sheet " + quoted(name) + " already";
}
std::string copyFailed() {
  return "the template sheet could not be copied";
}

}  // namespace reason

}  // namespace matching
