#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What became of one draft in the exchange, for a caller that keeps a record of its drafts. Reasons are
// the texts of exchange/SheetMatching.h, so that a plan worked out beforehand gives the same words.
struct SheetOutcome {
  enum class Action { Replaced, Inserted, Kept, Unmatched };
  std::string name;  // the draft's background sheet
  Action action = Action::Kept;
  std::string templateSheet;  // the template sheet that replaced it or was inserted, else empty
  std::string reason;
  // When replaced sheets are renamed: the name it took (its template sheet's), or why it kept its own.
  std::string renamedTo{};
  std::string nameKept{};
};

// A working sheet and the background sheet it shows.
struct WorkingSheet {
  std::string name;
  std::string background;  // empty: none
  bool operator==(const WorkingSheet&) const = default;
};

struct PropertyOutcome {
  std::string name;
  bool copied = false;  // else passed over: the draft has it and same-named ones are not replaced
};

struct DraftOutcome {
  // Why the exchange did not touch the draft, or None.
  enum class Refusal { None, WriteProtected, Template, NotDraft };

  std::string path;  // as the caller gave it; empty for the active document
  Refusal refusal = Refusal::None;
  // Why the caller's choice of drafts passed it over (a plan's filter), else empty: nothing else is set.
  std::string passedOverBy;
  bool failed = false;  // a failure ended the work on it, or it could not be opened; nothing was saved
  std::int32_t failureCode = 0;
  std::string failureText;
  bool changed = false;  // a background sheet was replaced or inserted
  bool saved = false;    // batch: the changes reached the file
  std::vector<SheetOutcome> sheets;
  std::vector<std::string> blocksDeleted;
  std::vector<PropertyOutcome> properties;
  // After a rename: every working sheet with the background sheet it shows, as saved.
  std::vector<WorkingSheet> workingSheets;
  double seconds = 0;
};
