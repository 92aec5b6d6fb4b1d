#include "exchange/clsSolidEdgeDraft.h"

#include <optional>

#include "exchange/DraftObjects.h"
#include "exchange/ExchangeFailure.h"
#include "exchange/globals.h"
#include "solidedge/globals.h"
#include "support/Functions.h"
#include "support/Text.h"
#include "support/clsFileString.h"

using solidedge::Failure;
using solidedge::Variant;

namespace {

// Codes in the facility range are shown without their facility bits, as the users know them.
std::string gezeigterCode(std::int32_t lCode) {
  auto bits = static_cast<std::uint32_t>(lCode);
  if ((bits & 0x80040000u) != 0) bits ^= 0x80040000u;
  return std::to_string(static_cast<std::int32_t>(bits));
}

}  // namespace

bool clsSolidEdgeDraft::ersetzeHintergrundblaetter(const std::string& sNeueVorlage, SheetNameMap& sRepl,
                                                   bool& pbAutoRun, std::string& sDokument) {
  Variant geoeffnet;
  m_sDokumentPfad = sDokument;
  m_bDokumentGenannt = false;
  try {
    objSeApp.call(draft::id::idle);
    bGeaendert = false;
    sError.clear();
    if (!sDokument.empty() && !oeffneDokument(sDokument, geoeffnet)) return beendeDokument(false, geoeffnet);
    // A batch works on the document that it opened, whichever document another program makes active.
    const Variant dokument = sDokument.empty() ? aktivesDokument() : geoeffnet;
    if (!pruefeDokument(dokument, pbAutoRun, sNeueVorlage)) return beendeDokument(false, geoeffnet);

    if (liesHauptversion() > 14) objSeApp.put(draft::id::windowState, 1);
    objDraftDokument = dokument;
    m_einheiten = objDraftDokument.get(draft::id::units);
    loescheVorlagenBloecke();

    const Variant draftBlaetter = draft::backgroundSheets(objDraftDokument);
    if (!pbAutoRun) zeigeFortschrittMaximum(draftBlaetter.get(draft::id::sheetCount).asInt());
    for (const Variant& blatt : draftBlaetter.items()) {
      objDraftBlatt = blatt;
      ersetzeBlatt(sRepl, pbAutoRun);
      if (!pbAutoRun) zeigeFortschritt();
    }
    fuegeBlaetterEin(sRepl);

    aktiviere(objDraftDokument);
    objFileString = std::make_unique<clsFileString>(m_services);
    if (bGeaendert) schreibeVorlagenName(sNeueVorlage);
    schliessendeAnsicht();
    solidedge::ignoreFailure([&] { objDraftDokument.call(draft::id::updatePropertyText); });

    bool bErgebnis = true;
    if (pbAutoRun) {
      bErgebnis = beendeStapelDokument();
    } else {
      objSeApp.put(draft::id::windowState, 2);
      if (bCpyCust) copyCustom();
    }
    return beendeDokument(bErgebnis, geoeffnet);
  } catch (const std::exception& error) {
    sError = "ersetzeHintergrundblaetter(): " + solidedge::failureText(draft::failureOf(error)) +
             dokumentKontext();
    logText("clsSed.methodFail", {sError});
    // The draft opened for this call is closed too when the failure came before it was taken.
    if (objDraftDokument.isNothing()) objDraftDokument = geoeffnet;
    return beendeDokument(false, geoeffnet);
  }
}

// A failure before the "document" line names the draft itself: the path of a batch, else the name of
// the active document when it can still be read.
std::string clsSolidEdgeDraft::dokumentKontext() {
  if (m_bDokumentGenannt) return std::string();
  std::string sPfad = m_sDokumentPfad;
  if (sPfad.empty()) solidedge::ignoreFailure([&] { sPfad = aktivesDokument().get("FullName").asText(); });
  return sPfad.empty() ? std::string() : " [" + sPfad + "]";
}

// A batch run opens the draft without alerts; the opened document becomes the active one.
bool clsSolidEdgeDraft::oeffneDokument(const std::string& sDokument, Variant& geoeffnet) {
  solidedge::ignoreFailure([&] { objSeApp.put(draft::id::displayAlerts, false); });
  solidedge::ignoreFailure([&] { objSeApp.put(draft::id::visible, false); });
  try {
    geoeffnet = objSeApp.get(draft::id::documents)
                    .call(draft::id::openDocument, solidedge::named("Filename", sDokument));
    return true;
  } catch (const Failure& failure) {
    sInserts = {sDokument, gezeigterCode(failure.code()), failure.description()};
    logText("clsSed.errOpen", sInserts);
    return false;
  }
}

Variant clsSolidEdgeDraft::aktivesDokument() {
  return objSeApp.get(draft::id::activeDocument);
}

// Whether the document may and should be changed; reports why not. The template comes first: the
// template open for the run is never closed, also when it is write-protected.
bool clsSolidEdgeDraft::pruefeDokument(const Variant& dokument, bool pbAutoRun,
                                       const std::string& sNeueVorlage) {
  const std::string sFullName = dokument.get("FullName").asText();
  logText("clsSed.theDoc", {sFullName});
  m_bDokumentGenannt = true;
  if (istVorlage(sFullName, sNeueVorlage)) {
    sMeldung = sprachText("clsSed.isTempl", {});
    gebeMeldungAus(pbAutoRun);
    return false;
  }
  if (dokument.get("ReadOnly").asBool()) {
    Variant bZugriff = false;
    dokument.call("SeekWriteAccess", solidedge::byRef(bZugriff));
    if (!bZugriff.asBool() && pbAutoRun) {
      logText("clsSed.isWriteProt");
      dokument.call("Close", false);
      return false;
    }
  }
  nimmAlsBefehlsDokument(dokument);
  stelleBefehlsDokumentAktiv();
  if (objSeApp.get(draft::id::activeDocumentType).asInt() != draft::draftType) {
    sMeldung = sprachText("clsSed.noDraft", {});
    gebeMeldungAus(pbAutoRun);
    return false;
  }
  return true;
}

// The template is the same file on disk, whatever spelling of its path reached it, or the template's
// own open document.
bool clsSolidEdgeDraft::istVorlage(const std::string& sFullName, const std::string& sNeueVorlage) {
  if (m_services.files ? m_services.files->sameFile(sFullName, sNeueVorlage) : sFullName == sNeueVorlage)
    return true;
  if (objVorlage.isNothing()) return false;
  std::string sVorlagenName;
  solidedge::ignoreFailure([&] { sVorlagenName = objVorlage.get("FullName").asText(); });
  return !sVorlagenName.empty() && sVorlagenName == sFullName;
}

// Blocks that bear a name of the template's blocks (letter case ignored) give way to the template's.
void clsSolidEdgeDraft::loescheVorlagenBloecke() {
  if (sBlockNamen.front().empty()) return;
  for (const Variant& block : objDraftDokument.get(draft::id::blocks).items()) {
    const std::string sName = block.get(draft::id::blockName).asText();
    for (std::size_t slot = 0; slot + 1 < sBlockNamen.size(); ++slot) {
      if (text::equalsIgnoringCase(sName, sBlockNamen[slot])) {
        block.call(draft::id::deleteBlock);
        break;
      }
    }
  }
}

// A sheet whose content should have been replaced and was not fails the draft, named in the failure.
void clsSolidEdgeDraft::ersetzeBlatt(const SheetNameMap& sRepl, bool pbAutoRun) {
  bErsetzen = false;
  m_blattFehler.reset();
  const std::string sBlattName = draft::sheetName(objDraftBlatt);
  try {
    sZielBlatt = globals::bPerFormnummer ? sBlattName : zielBlattAusTabelle(sRepl, sBlattName);
    sGroessenMeldung.clear();
    if (!sZielBlatt.empty()) {
      for (const Variant& blatt : draft::backgroundSheets(objVorlage).items()) {
        objVorlagenBlatt = blatt;
        objVorlagenBlatt.call(draft::id::activateSheet);
        if (globals::bPerFormnummer ? pruefeFormnummer() : pruefeBlattName(pbAutoRun)) break;
      }
    }
    if (m_blattFehler) throw *m_blattFehler;
    meldeBlattErgebnis(sBlattName);
  } catch (const std::exception& error) {
    const Failure failure = draft::failureOf(error);
    throw Failure(failure.code(), failure.description() + " [" + sBlattName + "]");
  }
}

// The new name of the first row whose old name is the sheet's name, letter case included.
std::string clsSolidEdgeDraft::zielBlattAusTabelle(const SheetNameMap& sRepl, const std::string& sBlattName) {
  for (const SheetNamePair& zeile : sRepl) {
    if (zeile.empty()) continue;
    if (zeile.oldName == sBlattName) return zeile.newName;
  }
  return std::string();
}

void clsSolidEdgeDraft::meldeBlattErgebnis(const std::string& sBlattName) {
  if (bErsetzen) {
    if (!repOldData(false)) throw *m_blattFehler;
    bGeaendert = true;
    logText("clsSed.SheetChanged", {sBlattName, sZielBlatt});
  } else if (!sGroessenMeldung.empty()) {
    schreibeLog(sGroessenMeldung);
  } else if (globals::bPerFormnummer) {
    const Variant setup = objDraftBlatt.get(draft::id::sheetSetup);
    sInserts = {sBlattName, std::to_string(setup.get(draft::id::setupFormNumber).asInt()),
                laengenText(setup.get(draft::id::setupWidth)),
                laengenText(setup.get(draft::id::setupHeight))};
    logText("clsSed.noChange", sInserts);
  } else if (!sZielBlatt.empty()) {
    logText("clsSed.noSheet", {sBlattName, sZielBlatt});
  }
}

std::string clsSolidEdgeDraft::laengenText(const Variant& vLaenge) {
  return m_einheiten.call(draft::id::formatUnit, 1, vLaenge).asText();
}

// Map rows without an old name ask for the template sheet of the new name as a new background sheet.
void clsSolidEdgeDraft::fuegeBlaetterEin(const SheetNameMap& sRepl) {
  for (const SheetNamePair& zeile : sRepl) {
    if (!zeile.oldName.empty() || zeile.newName.empty()) continue;
    sZielBlatt = zeile.newName;
    try {
      objVorlagenBlatt = draft::backgroundSheets(objVorlage).get(draft::id::defaultMember, sZielBlatt);
    } catch (const Failure&) {
      logText("clsSed.notFound", {sZielBlatt});
      continue;
    }
    fuegeBlattEin();
  }
}

// A name the draft has already leaves it unchanged; any failure fails the draft, named by the sheet.
void clsSolidEdgeDraft::fuegeBlattEin() {
  m_blattFehler.reset();
  try {
    lFormNr = draft::formNumber(objVorlagenBlatt);
    if (getNewData() && repOldData(true)) {
      logText("clsSed.inserted", {sZielBlatt});
      bGeaendert = true;
    }
    if (m_blattFehler) throw *m_blattFehler;
  } catch (const std::exception& error) {
    const Failure failure = draft::failureOf(error);
    throw Failure(failure.code(), failure.description() + " [" + sZielBlatt + "]");
  }
}

void clsSolidEdgeDraft::schreibeVorlagenName(const std::string& sNeueVorlage) {
  const bool bGeschrieben = solidedge::ignoreFailure([&] {
    draft::propertySet(objDraftDokument, "SummaryInformation")
        .get("PropertyByID", draft::id::templateProperty)
        .put("Value", objFileString->ermittleDateiname(sNeueVorlage));
  });
  // The key's text also serves the save failure, which fills both inserts; here both stay empty.
  if (!bGeschrieben) logText("clsSed.noUpdte", {"", ""});
}

void clsSolidEdgeDraft::schliessendeAnsicht() {
  if (globals::lSeHauptversion < 16) {
    startCommand(draft::command::workingView);
  } else {
    draft::firstSheetOf(objDraftDokument, draft::id::workingSection).call(draft::id::activateSheet);
    startCommand(draft::command::backgroundView);
  }
}

// Each step runs even after an earlier one failed; the last failure is reported. A draft that could
// not be saved or closed did not go through; a refused switch alone does not stop it.
bool clsSolidEdgeDraft::beendeStapelDokument() {
  if (bCpyCust) copyCustom();
  std::optional<Failure> letzterFehler;
  const auto versuche = [&](auto&& schritt) {
    try {
      schritt();
      return true;
    } catch (const Failure& failure) {
      letzterFehler = failure;
      return false;
    }
  };
  versuche([&] { objSeApp.put(draft::id::visible, false); });
  const bool bGespeichert = !bGeaendert || versuche([&] { objDraftDokument.call("Save"); });
  const bool bGeschlossen = versuche([&] { objDraftDokument.call("Close", false); });
  if (letzterFehler) {
    sInserts = {gezeigterCode(letzterFehler->code()), letzterFehler->description()};
    logText("clsSed.noUpdte", sInserts);
  }
  return bGespeichert && bGeschlossen;
}

bool clsSolidEdgeDraft::beendeDokument(bool bErgebnis, Variant& geoeffnet) {
  objFileString.reset();
  m_einheiten = Variant();
  objDraftBlatt = Variant();
  geoeffnet = Variant();
  if (!bErgebnis && !objDraftDokument.isNothing()) {
    solidedge::ignoreFailure([&] { objDraftDokument.call(draft::id::closeDraft, false); });
  }
  objDraftDokument = Variant();
  m_befehlsDokument = Variant();
  m_sBefehlsDokument.clear();
  return bErgebnis;
}

void clsSolidEdgeDraft::zeigeFortschrittMaximum(std::int32_t lMaximum) {
  if (!m_services.window) return;
  m_services.window->setProgressMaximum("PBar1", lMaximum);
  m_services.window->setText("maxSheet", std::to_string(lMaximum));
}

void clsSolidEdgeDraft::zeigeFortschritt() {
  if (!m_services.window) return;
  const std::int32_t lWert = m_services.window->progressValue("PBar1") + 1;
  m_services.window->setProgressValue("PBar1", lWert);
  m_services.window->setText("minSheet", std::to_string(lWert));
  m_services.window->runPendingEvents();
}
