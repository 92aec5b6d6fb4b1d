#pragma once

#include "solidedge/globals.h"

// Program-wide values of module globals that the exchange reads; the window sets them (app/globals.h).
namespace globals {

inline bool bPerFormnummer = false;  // match background sheets by form number, else by the sheet-name map

}  // namespace globals
