#pragma once

#include <string>

#include "exchange/SheetNameMap.h"

class clsNlsConv;
class clsPPStrings;

// The sheet-name map of the configuration file's [Sheetnames] section.

// Reads the section of sIniDatei into sRepl, one row per entry in the order of the file, and logs what
// each row means (invalid entries first). False when the reader failed: sMeldung then holds its error
// text. A missing file or section reads as no entries and leaves sRepl as the caller prepared it.
bool leseBlattnamen(clsPPStrings& objIni, const std::string& sIniDatei, clsNlsConv& objNls,
                    SheetNameMap& sRepl, std::string& sMeldung);

// "old | new", both trimmed; without "|" the old name alone; text after a second "|" is ignored.
SheetNamePair teileEintrag(const std::string& entry);

// Logs what a row means. A row that asks to delete its sheet (new name "-") is not supported: the new
// name is cleared, so the sheet stays.
void schreibeZeilenbedeutung(SheetNamePair& pair, clsNlsConv& objNls);
