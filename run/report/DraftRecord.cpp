#include "run/report/DraftRecord.h"

#include <algorithm>

std::string_view statusName(DraftStatus status) {
  switch (status) {
    case DraftStatus::Changed:
      return "changed";
    case DraftStatus::Unchanged:
      return "unchanged";
    case DraftStatus::Failed:
      return "failed";
    case DraftStatus::Skipped:
      return "skipped";
    case DraftStatus::Planned:
      return "planned";
  }
  return "failed";
}

std::string_view actionName(SheetOutcome::Action action) {
  switch (action) {
    case SheetOutcome::Action::Replaced:
      return "replaced";
    case SheetOutcome::Action::Inserted:
      return "inserted";
    case SheetOutcome::Action::Kept:
      return "kept";
    case SheetOutcome::Action::Unmatched:
      return "unmatched";
  }
  return "unmatched";
}

std::int32_t DraftRecord::count(SheetOutcome::Action action) const {
  return static_cast<std::int32_t>(std::count_if(
      sheets.begin(), sheets.end(), [&](const SheetOutcome& sheet) { return sheet.action == action; }));
}

std::int32_t DraftRecord::propertiesCopied() const {
  return static_cast<std::int32_t>(std::count_if(
      properties.begin(), properties.end(), [](const PropertyOutcome& property) { return property.copied; }));
}

namespace {

std::string refusalText(DraftOutcome::Refusal refusal) {
  switch (refusal) {
    case DraftOutcome::Refusal::WriteProtected:
      return "write-protected";
    case DraftOutcome::Refusal::Template:
      return "the template itself";
    case DraftOutcome::Refusal::NotDraft:
      return "not a draft";
    case DraftOutcome::Refusal::None:
      break;
  }
  return std::string();
}

}  // namespace

DraftRecord recordOf(const DraftOutcome& outcome, bool planned) {
  DraftRecord record;
  record.path = outcome.path;
  record.seconds = outcome.seconds;
  record.sheets = outcome.sheets;
  if (!outcome.passedOverBy.empty()) {
    record.status = DraftStatus::Skipped;
    record.byFilter = true;
    record.message = outcome.passedOverBy;
    return record;
  }
  if (outcome.failed) {
    record.status = DraftStatus::Failed;
    record.code = outcome.failureCode;
    record.message = outcome.failureText;
    return record;
  }
  if (outcome.refusal != DraftOutcome::Refusal::None) {
    record.status = DraftStatus::Skipped;
    record.message = refusalText(outcome.refusal);
    return record;
  }
  const bool reachesFile = planned ? outcome.changed : outcome.saved;
  if (reachesFile) {
    record.blocksDeleted = outcome.blocksDeleted;
    record.properties = outcome.properties;
    record.workingSheets = outcome.workingSheets;
  }
  for (const SheetOutcome& sheet : outcome.sheets) {
    if (!sheet.nameKept.empty())
      record.message +=
          (record.message.empty() ? "" : "; ") + ("\"" + sheet.name + "\" kept its name: " + sheet.nameKept);
  }
  if (planned) {
    record.status = DraftStatus::Planned;
    if (!outcome.changed) record.message = "nothing would change";
  } else {
    record.status = outcome.saved ? DraftStatus::Changed : DraftStatus::Unchanged;
  }
  return record;
}
