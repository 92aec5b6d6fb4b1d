#include <algorithm>

#include "exchange/DraftObjects.h"
#include "exchange/ExchangeFailure.h"
#include "exchange/SheetMatching.h"
#include "exchange/clsSolidEdgeDraft.h"

using solidedge::Failure;
using solidedge::Variant;
namespace ids = solidedge::ids;

void clsSolidEdgeDraft::setRenameSheets(bool rename) {
  m_renameSheets = rename;
}

// The names are decided as the plan of a dry run decides them (matching::planRenames). Working sheets show
// their background sheet through the rename; one that no longer does fails the draft, so that it is not
// saved. Any failure of a rename fails the draft too, named by the sheet.
void clsSolidEdgeDraft::renameReplacedSheets() {
  std::vector<std::string> names;
  for (const Variant& sheet : objDraftDokument.get(ids::draft::Sheets).items())
    names.push_back(draft::sheetName(sheet));
  matching::planRenames(m_outcome.sheets, names);
  const bool anyRenamed = std::any_of(m_outcome.sheets.begin(), m_outcome.sheets.end(),
                                      [](const SheetOutcome& sheet) { return !sheet.renamedTo.empty(); });
  for (const SheetOutcome& sheet : m_outcome.sheets)
    if (!sheet.nameKept.empty()) logText("clsSed.nameTaken", {sheet.name, sheet.templateSheet});
  if (!anyRenamed) return;
  std::vector<WorkingSheet> expected = draft::workingSheets(objDraftDokument);
  const Variant backgroundSheets = draft::backgroundSheets(objDraftDokument);
  for (const SheetOutcome& sheet : m_outcome.sheets) {
    if (sheet.renamedTo.empty()) continue;
    try {
      backgroundSheets.get(ids::DefaultMember, sheet.name).put(ids::sheet::Name, sheet.renamedTo);
    } catch (const std::exception& error) {
      const Failure failure = draft::failureOf(error);
      throw Failure(failure.code(), failure.description() + " [" + sheet.name + "]");
    }
    logText("clsSed.sheetRenamed", {sheet.name, sheet.renamedTo});
    for (WorkingSheet& working : expected)
      if (working.background == sheet.name) working.background = sheet.renamedTo;
  }
  const std::vector<WorkingSheet> found = draft::workingSheets(objDraftDokument);
  for (std::size_t index = 0; index < expected.size(); ++index) {
    const std::string shown = index < found.size() ? found[index].background : std::string();
    if (shown != expected[index].background)
      throw Failure(solidedge::codes::fail, "the working sheet \"" + expected[index].name +
                                                "\" shows the background sheet \"" + shown + "\", not \"" +
                                                expected[index].background + "\" after the rename");
  }
  m_outcome.workingSheets = found;
}
