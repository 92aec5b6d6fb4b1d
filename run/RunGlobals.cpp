#include "run/RunGlobals.h"

#include "exchange/clsSolidEdgeDraft.h"
#include "solidedge/clsSolidEdge.h"
#include "support/clsFileString.h"
#include "support/clsSystem3.h"

namespace globals {

std::string sVorlagenPfad;
std::string sVorlagenName;
std::string sVorlagenDatei;
bool bAutoRun = false;
bool bIniFehlt = false;
bool bPerFormnummer = false;
std::string sIniDatei;
std::string sKonfigPfad;
std::string sLogDatei;
std::string sKommandoZeile;
std::vector<std::string> sSubData;

std::shared_ptr<clsSystem3> objSystem;
std::unique_ptr<clsFileString> objFso;
std::unique_ptr<clsSolidEdgeDraft> objDraft;
std::unique_ptr<clsSolidEdge> objSolidEdge;

void reset() {
  // The run's objects go first: they hand Solid Edge back.
  objDraft.reset();
  objSolidEdge.reset();
  objFso.reset();
  objSystem.reset();
  sVorlagenPfad.clear();
  sVorlagenName.clear();
  sVorlagenDatei.clear();
  bAutoRun = false;
  bIniFehlt = false;
  sIniDatei.clear();
  sKonfigPfad.clear();
  sLogDatei.clear();
  sKommandoZeile.clear();
  sSubData.clear();
  bPerFormnummer = false;
  lSeHauptversion = 0;
}

}  // namespace globals
