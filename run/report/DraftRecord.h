#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/DraftOutcome.h"

// One draft as the report keeps it.
enum class DraftStatus { Changed, Unchanged, Failed, Skipped, Planned };
std::string_view statusName(DraftStatus status);
inline constexpr DraftStatus allStatuses[] = {DraftStatus::Changed, DraftStatus::Unchanged,
                                              DraftStatus::Failed, DraftStatus::Skipped,
                                              DraftStatus::Planned};
std::string_view actionName(SheetOutcome::Action action);

// The pictures of one background sheet: file names in the run's pictures folder, empty where none was
// made. Before the exchange, and after it (in a plan: of the template sheet it would get; for a sheet the
// exchange left as it was: the same picture as before).
struct SheetPicture {
  struct File {
    std::string name;
    double width = 0;  // of the sheet pictured, millimetres: pictures side by side share one scale
  };
  std::string sheet;
  File before;
  File after;
};

struct DraftRecord {
  std::string path;  // as given
  DraftStatus status = DraftStatus::Unchanged;
  std::int32_t code = 0;
  std::string message;
  double seconds = 0;
  bool byJournal = false;  // skipped because the journal has it done (or, retrying, not failed): no refusal
  bool byFilter = false;   // skipped because a filter of the run passed it over: no refusal either
  std::vector<SheetOutcome> sheets;
  // What reaches the file: none when the draft is not saved (or, in a plan, would not be).
  std::vector<std::string> blocksDeleted;
  std::vector<PropertyOutcome> properties;
  std::vector<WorkingSheet> workingSheets;  // after a rename, as saved
  std::vector<SheetPicture> pictures;
  std::vector<std::string> pictureProblems;  // what kept a picture from being made

  std::int32_t count(SheetOutcome::Action action) const;
  // Skipped for what the exchange or the guards found in it, not by the run's choice.
  bool refused() const { return status == DraftStatus::Skipped && !byJournal && !byFilter; }
  std::int32_t propertiesCopied() const;
};

// The record of what the exchange (or, with `planned`, the plan of a dry run) made of a draft.
DraftRecord recordOf(const DraftOutcome& outcome, bool planned);
