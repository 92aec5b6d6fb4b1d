/*
 * Turns the entries of a configuration section into rows of old and new sheet names. Reading takes
 * two passes: the first splits every entry and logs the invalid ones, the second logs what each
 * row means and may change it, so later users of the map see the adjusted names.
 */
#include "run/SheetNames.h"

#include "run/SectionReading.h"
#include "support/Functions.h"
#include "support/Text.h"
#include "support/clsNlsConv.h"
#include "support/clsPPStrings.h"

bool leseBlattnamen(clsPPStrings& objIni, const std::string& sIniDatei, clsNlsConv& objNls,
                    SheetNameMap& sRepl, std::string& sMeldung) {
  sMeldung.clear();
  if (!objIni.getSecData(sIniDatei, "Sheetnames", section::sheetnameComments, true, section::trailer)) {
    sMeldung = objIni.getError();
    return false;
  }
  const auto entries = objIni.getSecDataColl();
  if (!entries || entries->empty()) return true;

  // Sized for all entries, blank ones included. Blank entries use no row, so with 5 entries of
  // which 2 are blank, rows 0 to 2 are filled and the last two stay empty.
  sRepl.assign(entries->size(), SheetNamePair{});
  std::size_t row = 0;
  for (const std::string& entry : *entries) {
    if (entry.empty()) continue;
    sRepl[row] = teileEintrag(entry);
    ++row;
    if (sRepl[row - 1].empty())
      schreibeLog(objNls.text("modMain.invalidEntry", {std::to_string(row), entry}));
  }
  for (SheetNamePair& pair : sRepl)
    schreibeZeilenbedeutung(pair, objNls);
  return true;
}

SheetNamePair teileEintrag(const std::string& entry) {
  const auto bar = entry.find('|');
  // For "A | B | C" the bars are at 2 and 6, so the new name is the 3 characters from position 3,
  // trimmed to "B".
  if (bar == std::string::npos) return {text::trimBlanks(entry), std::string()};
  const auto secondBar = entry.find('|', bar + 1);
  const std::string newName =
      secondBar == std::string::npos ? entry.substr(bar + 1) : entry.substr(bar + 1, secondBar - bar - 1);
  return {text::trimBlanks(entry.substr(0, bar)), text::trimBlanks(newName)};
}

void schreibeZeilenbedeutung(SheetNamePair& pair, clsNlsConv& objNls) {
  if (pair.empty()) return;
  if (pair.oldName.empty()) {
    schreibeLog(objNls.text("modMain.insertSheet", pair.newName));
  } else if (pair.newName == "-") {
    schreibeLog(objNls.text("modMain.noDelSupp", pair.oldName));
    pair.newName.clear();
  } else if (!pair.newName.empty()) {
    schreibeLog(objNls.text("modMain.replSheet", {pair.oldName, pair.newName}));
  } else {
    schreibeLog(objNls.text("modMain.leaveSheet", pair.oldName));
  }
}
