#pragma once

#include <string>
#include <vector>

// One row of the sheet-name map: the old background-sheet name and the new one. Rows with both names
// empty are skipped by every user of the map.
struct SheetNamePair {
  std::string oldName;
  std::string newName;
  bool empty() const { return oldName.empty() && newName.empty(); }
};

// Rows numbered from 0. Matching by form number uses a single empty row.
using SheetNameMap = std::vector<SheetNamePair>;
