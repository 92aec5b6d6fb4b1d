#include "run/DocumentProcessing.h"

#include <map>

#include "exchange/DraftObjects.h"
#include "exchange/RunObserver.h"
#include "exchange/clsSolidEdgeDraft.h"
#include "run/DraftGuard.h"
#include "run/RunFailure.h"
#include "solidedge/SkipOnFailure.h"
#include "solidedge/automation/ObjectModelIds.h"
#include "solidedge/clsSolidEdge.h"
#include "support/Functions.h"
#include "support/clsNlsConv.h"

using solidedge::skipOnFailure;

namespace ids = solidedge::ids;

using solidedge::Variant;

DocumentProcessing::DocumentProcessing(clsSolidEdgeDraft& objDraft, clsSolidEdge& objSolidEdge,
                                       clsNlsConv& objNls, RunObserver& observer)
    : m_objDraft(objDraft), m_objSolidEdge(objSolidEdge), m_objNls(objNls), m_observer(observer) {}

bool DocumentProcessing::verarbeiteDokumente(const Run& run, const PathList& colDateien,
                                             SheetNameMap& sRepl) {
  bool result = false;
  m_observer.clearStatus();
  // A failure anywhere in the sequence leaves result at false.
  const auto failure = catchRunFailure([&] { result = oeffneVorlageUndTauscheAus(run, colDateien, sRepl); });
  if (failure) {
    // Logging the failure may itself fail; skipping that keeps the way to schliesseVorlage open.
    skipOnFailure([&] {
      schreibeLog(m_objNls.text(
          "modMain.RunErr", {"clsSolidEdgeDraft", std::to_string(failure->number), failure->description}));
    });
  }
  schliesseVorlage();
  return result;
}

bool DocumentProcessing::oeffneVorlageUndTauscheAus(const Run& run, const PathList& colDateien,
                                                    SheetNameMap& sRepl) {
  if (!oeffneVorlage(run)) return false;
  if (run.bCpyCust) {
    schreibeLog(m_objNls.text("modMain.copyCustom"));
    schreibeLog(m_objNls.text(run.bRepCust ? "modMain.replCustom" : "modMain.skipCustom"));
  }
  const bool bPerFormnummer = m_objDraft.getPerFormnummer();
  if (!bPerFormnummer && !pruefeNeueBlattnamen(sRepl)) return false;
  if (bPerFormnummer && !pruefeFormnummern()) return false;
  return tauscheAus(run, colDateien, sRepl);
}

bool DocumentProcessing::oeffneVorlage(const Run& run) {
  // The interactive run works on the user's document: it gets the focus back after the template opened.
  Variant userDocument;
  // Read before the template opens, because opening it can change which document is active. In a
  // batch the variable stays empty and is not used.
  if (!run.bAutoRun) userDocument = m_objDraft.objSeApp.get(ids::application::ActiveDocument);
  objVorlage = m_objSolidEdge.liefereSolidEdgeDraftDokument(run.sVorlagenDatei);
  // Comes before the test of objVorlage, so the user's document is activated again even when no
  // template was delivered.
  if (!run.bAutoRun) userDocument.call(ids::draft::Activate);
  if (!objVorlage.isNothing()) return true;
  // Without a template nothing can be exchanged: the run ends as failed, and says why.
  const std::string& sGrund = m_objSolidEdge.getError();
  const std::string sText = sGrund.empty()
                                ? m_objNls.text("modMain.TemplNoDraft", run.sVorlagenDatei)
                                : m_objNls.text("modMain.noOpenTempl", {run.sVorlagenDatei, sGrund});
  schreibeLog(sText);
  m_observer.showStatus(sText);
  return false;
}

// One usable name is enough to go on. With the new names "A", "" and "X" and a template that holds
// only "A", the first is kept, the second is passed over without a log line, the third is cleared,
// and the result is true.
bool DocumentProcessing::pruefeNeueBlattnamen(SheetNameMap& sRepl) {
  schreibeLog("\r\n");
  bool found = false;
  for (SheetNamePair& pair : sRepl) {
    if (pair.newName.empty()) continue;
    if (vorlageHatBlatt(pair.newName)) {
      schreibeLog(m_objNls.text("modMain.logNewSheet", pair.newName));
      found = true;
    } else {
      schreibeLog(m_objNls.text("modMain.lognoNewSheet", pair.newName));
      // This changes the caller's map, which tauscheAus later passes to the engine, so the row no
      // longer names a sheet the template lacks.
      pair.newName.clear();
    }
  }
  if (found) {
    schreibeLog("\r\n");
    return true;
  }
  schreibeLog(m_objNls.text("modMain.noSheetsMatch"));
  m_observer.showStatus(m_objNls.text("modMain.noSheetsMatch"));
  return false;
}

bool DocumentProcessing::vorlageHatBlatt(const std::string& sName) {
  // The template is asked only for rows that name a new sheet, and only up to the first match.
  for (const Variant& sheet : draft::backgroundSheets(objVorlage).items()) {
    objBlatt = sheet;
    if (draft::sheetName(objBlatt) == sName) return true;
  }
  return false;
}

bool DocumentProcessing::pruefeFormnummern() {
  // Failures here are ignored statement by statement. A sheet whose form number cannot be read takes no
  // part in the test.
  std::map<std::int32_t, std::string> registered;
  bool duplicates = false;
  std::vector<Variant> sheets;
  skipOnFailure([&] { sheets = draft::backgroundSheets(objVorlage).items(); });
  for (const Variant& sheet : sheets) {
    objBlatt = sheet;
    std::string name;
    std::int32_t form = 0;
    bool formRead = false;
    skipOnFailure([&] { name = draft::sheetName(objBlatt); });
    skipOnFailure([&] {
      form = draft::formNumber(objBlatt);
      formRead = true;
    });
    if (!formRead) continue;
    const auto entry = registered.emplace(form, name);
    if (entry.second || form < 1) continue;
    const std::string& firstName = entry.first->second;
    skipOnFailure([&] {
      schreibeLog(m_objNls.text("modMain.DupForms", {std::to_string(form), name, firstName}));
    });
    duplicates = true;
  }
  if (!duplicates) return true;
  const RunObserver::Message question{m_objNls.text("modmain.DupFormsTerm"), RunObserver::Question::YesNo,
                                      RunObserver::Answer::No};
  return m_observer.tellUser(question) == RunObserver::Answer::Yes;
}

bool DocumentProcessing::tauscheAus(const Run& run, const PathList& colDateien, SheetNameMap& sRepl) {
  m_observer.progressFromZero();
  if (run.bAutoRun) m_observer.stepsToDo(static_cast<std::int32_t>(colDateien.count()));
  if (!m_objDraft.setTemplate(objVorlage)) return true;
  m_objDraft.getNewBlocks(objVorlage);
  for (const std::string& entry : colDateien) {
    DraftGuard* guard = entry.empty() ? nullptr : run.guard;
    if (guard) {
      const DraftGuard::Go go = guard->beforeDraft(entry);
      if (go == DraftGuard::Go::EndRun) return true;
      if (go == DraftGuard::Go::PassOver) continue;
    }
    std::string sDokument = entry;
    bool bAutoRun = run.bAutoRun;
    const bool done = m_objDraft.ersetzeHintergrundblaetter(run.sVorlagenDatei, sRepl, bAutoRun, sDokument);
    if (guard) guard->afterDraft(entry);
    if (!entry.empty()) m_observer.stepDone();
    if (!done && !run.bAutoRun) return false;
  }
  return true;
}

void DocumentProcessing::schliesseVorlage() {
  // A failing Close is skipped, so the references below are released in any case.
  skipOnFailure([&] {
    if (!objVorlage.isNothing()) objVorlage.call(ids::draft::Close, false);
  });
  objVorlage = Variant();
  // objBlatt may still hold the last sheet that a check looked at, so it is released together with
  // the template.
  objBlatt = Variant();
}
