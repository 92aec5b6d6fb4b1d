#pragma once

#include <string>

#include "exchange/ExchangeSettings.h"

class clsNlsConv;
class clsPPStrings;

// Sorvane.ini's optional [Commands]: the command numbers where an application knows its commands under
// other numbers, and how long a command's effect is waited for.
//   Copy=57634  Delete=10100  Paste=57637  BackgroundView=10211  WorkingView=10212  EffectWait=10 (seconds)
// Keys without regard to case; values whole numbers (commands above 0). A missing file or section leaves
// the settings as they are. False when a line is anything else or the file cannot be read; sMeldung then
// names the line ("modMain.invCommand") or holds the reader's error.
bool leseBefehle(clsPPStrings& objIni, const std::string& sIniDatei, clsNlsConv& objNls,
                 ExchangeSettings& settings, std::string& sMeldung);
