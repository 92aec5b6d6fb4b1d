/*
 * Writes the opening lines of a run's log and checks the template input in stages: the folder,
 * then the name, then the file the two make. The check stops at the first problem, so the message
 * concerns a single input.
 */
#include "run/RunPreparation.h"

#include "platform/Factory.h"
#include "support/Functions.h"
#include "support/Text.h"
#include "support/clsFileString.h"
#include "support/clsNlsConv.h"

void schreibeLogKopf(clsNlsConv& objNls, const std::vector<std::string>& sSubData, bool bPerFormnummer) {
  schreibeLog("\r\n" + std::string(30, '='));
  schreibeLog(objNls.text("modMain.logHead", sSubData));
  schreibeLog(objNls.text(bPerFormnummer ? "modMain.logUseForm" : "modMain.logUseName"));
}

TemplateInput pruefeVorlage(clsFileString& objFso, clsNlsConv& objNls, std::string& sVorlagenPfad,
                            const std::string& sVorlagenName, std::string& sVorlagenDatei,
                            std::string& sMeldung) {
  sMeldung.clear();
  if (!objFso.existiertVerzeichnis(sVorlagenPfad)) {
    sMeldung = objNls.text("FormSV.invPath");
    return TemplateInput::Folder;
  }
  // The join below relies on this separator. The changed folder stays with the caller even when a
  // later check fails.
  sVorlagenPfad = platform::pathRules().withClosingSeparator(sVorlagenPfad);
  if (sVorlagenName.empty()) {
    sMeldung = objNls.text("FormSV.invNorm");
    return TemplateInput::Name;
  }
  sVorlagenDatei = sVorlagenPfad + sVorlagenName;
  if (objFso.existiertDatei(sVorlagenDatei)) return TemplateInput::None;
  // sVorlagenDatei already holds the missing file's full path here.
  sMeldung = objNls.text("modMain.noTempl", sVorlagenDatei);
  return TemplateInput::Name;
}
