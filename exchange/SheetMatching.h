#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/DraftOutcome.h"

#include "exchange/SheetNameMap.h"

// The decisions of the sheet matching that do not need Solid Edge, shared by the exchange and by the
// plan of a dry run so that both decide alike and give the same reasons.
namespace matching {

// Lengths agree when both round to the same three decimals, halves to the even neighbour.
bool sameLength(double a, double b);
// A template sheet of custom size (form number -2) fits only a draft sheet of its size; a template sheet
// of a standard form fits whatever size the draft sheet has.
bool sizeFits(std::int32_t templateForm, double templateWidth, double templateHeight, double draftWidth,
              double draftHeight);
// The first row (not empty) whose old name is the sheet's name, letter case included; -1 when none.
std::int32_t mapRowFor(const SheetNameMap& sRepl, const std::string& sheetName);

// With renaming, each replaced background sheet in turn takes the name of the template sheet it got,
// unless a sheet of the draft (of either section) has that name by then: it keeps its own, and says why.
// `sheetNames`: the names of every sheet of the draft once the inserts are done.
void planRenames(std::vector<SheetOutcome>& sheets, std::vector<std::string> sheetNames);

// Reasons, in plain words. Rows are numbered from 1, as the log numbers the entries of the map.
namespace reason {
std::string formNumber(std::int32_t form);
std::string customSize(double width, double height);
std::string mapRow(std::int32_t row, const SheetNamePair& pair);
std::string noTemplateForm(std::int32_t form);
std::string noTemplateSize(double width, double height);
std::string noTemplateSheet(const std::string& name);
std::string formsDiffer(std::int32_t draftForm, std::int32_t templateForm);
std::string notInMap();
std::string rowKeepsSheet(std::int32_t row);
std::string nameTaken(const std::string& name);
std::string copyFailed();
}  // namespace reason

}  // namespace matching
