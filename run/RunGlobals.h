#pragma once

#include <memory>
#include <string>
#include <vector>

#include "solidedge/SolidEdgeGlobals.h"

class clsSystem3;
class clsFileString;
class clsSolidEdgeDraft;
class clsSolidEdge;

// Program-wide values of the window's and the batch's runs. lSeHauptversion lives with the connection that
// sets it (solidedge/SolidEdgeGlobals.h); the exchange object is given what it needs of both.
namespace globals {

extern std::string sVorlagenPfad;   // template folder, with a closing separator once checked
extern std::string sVorlagenName;   // template file name
extern std::string sVorlagenDatei;  // full template path; set only when folder and name are usable
extern bool bAutoRun;               // a batch run is under way
extern bool bIniFehlt;
extern bool bPerFormnummer;  // match background sheets by form number, else by the sheet-name map // the
                             // configuration file was missing at start-up
extern std::string sIniDatei;
extern std::string sKonfigPfad;
extern std::string sLogDatei;
extern std::string sKommandoZeile;
extern std::vector<std::string> sSubData;  // the inserts in hand

extern std::shared_ptr<clsSystem3> objSystem;
extern std::unique_ptr<clsFileString> objFso;  // existence tests
// The run's exchange and connection objects: created per run, released at its end.
extern std::unique_ptr<clsSolidEdgeDraft> objDraft;
extern std::unique_ptr<clsSolidEdge> objSolidEdge;

// Back to the state at program start (tests).
void reset();

}  // namespace globals
