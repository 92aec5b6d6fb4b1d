#include "exchange/clsSolidEdgeDraft.h"

#include <chrono>
#include <optional>

#include "exchange/DraftObjects.h"
#include "exchange/ExchangeFailure.h"
#include "exchange/RunObserver.h"
#include "exchange/SheetMatching.h"
#include "platform/Unicode.h"
#include "support/Functions.h"
#include "support/Text.h"
#include "support/clsFileString.h"

using solidedge::Failure;
using solidedge::Variant;
namespace ids = solidedge::ids;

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
  m_outcome = DraftOutcome{};
  m_outcome.path = sDokument;
  const auto start = std::chrono::steady_clock::now();
  const auto beende = [&](bool bErgebnis) {
    const bool bEnde = beendeDokument(bErgebnis, geoeffnet);
    m_outcome.changed = bGeaendert;
    m_outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return bEnde;
  };
  try {
    objSeApp.call(ids::application::DoIdle);
    bGeaendert = false;
    sError.clear();
    if (!sDokument.empty() && !oeffneDokument(sDokument, geoeffnet)) return beende(false);
    // A batch works on the document that it opened, whichever document another program makes active.
    const Variant dokument = sDokument.empty() ? aktivesDokument() : geoeffnet;
    if (!pruefeDokument(dokument, pbAutoRun, sNeueVorlage)) return beende(false);

    if (liesHauptversion() > 14) objSeApp.put(ids::application::WindowState, 1);
    objDraftDokument = dokument;
    if (pbAutoRun && m_stageObserver) m_stageObserver->beforeExchange(m_sDokumentPfad, objDraftDokument);
    m_einheiten = objDraftDokument.get(ids::draft::UnitsOfMeasure);
    loescheVorlagenBloecke();

    const Variant draftBlaetter = draft::backgroundSheets(objDraftDokument);
    if (!pbAutoRun) zeigeFortschrittMaximum(draftBlaetter.get(ids::sheets::Count).asInt());
    for (const Variant& blatt : draftBlaetter.items()) {
      objDraftBlatt = blatt;
      ersetzeBlatt(sRepl, pbAutoRun);
      if (!pbAutoRun) zeigeFortschritt();
    }
    fuegeBlaetterEin(sRepl);
    if (m_renameSheets && bGeaendert) renameReplacedSheets();

    aktiviere(objDraftDokument);
    objFileString = std::make_unique<clsFileString>(m_services);
    if (bGeaendert) schreibeVorlagenName(sNeueVorlage);
    schliessendeAnsicht();
    solidedge::ignoreFailure([&] { objDraftDokument.call(ids::draft::UpdatePropertyTextDisplay); });

    bool bErgebnis = true;
    if (pbAutoRun) {
      if (bGeaendert && m_stageObserver)
        m_stageObserver->afterExchange(m_sDokumentPfad, objDraftDokument, m_outcome);
      bErgebnis = beendeStapelDokument();
    } else {
      objSeApp.put(ids::application::WindowState, 2);
      if (bCpyCust) copyCustom();
    }
    return beende(bErgebnis);
  } catch (const std::exception& error) {
    const Failure failure = draft::failureOf(error);
    sError = "ersetzeHintergrundblaetter(): " + solidedge::failureText(failure) + dokumentKontext();
    logText("clsSed.methodFail", {sError});
    m_outcome.failed = true;
    m_outcome.failureCode = failure.code();
    m_outcome.failureText = sError;
    m_outcome.saved = false;
    // The draft opened for this call is closed too when the failure came before it was taken.
    if (objDraftDokument.isNothing()) objDraftDokument = geoeffnet;
    return beende(false);
  }
}

const DraftOutcome& clsSolidEdgeDraft::lastOutcome() const {
  return m_outcome;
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
  solidedge::ignoreFailure([&] { objSeApp.put(ids::application::DisplayAlerts, false); });
  solidedge::ignoreFailure([&] { objSeApp.put(ids::application::Visible, false); });
  try {
    geoeffnet = objSeApp.get(ids::application::Documents)
                    .call(ids::documents::Open, solidedge::named("Filename", sDokument));
    return true;
  } catch (const Failure& failure) {
    sInserts = {sDokument, gezeigterCode(failure.code()), failure.description()};
    logText("clsSed.errOpen", sInserts);
    m_outcome.failed = true;
    m_outcome.failureCode = failure.code();
    m_outcome.failureText = failure.description();
    return false;
  }
}

Variant clsSolidEdgeDraft::aktivesDokument() {
  return objSeApp.get(ids::application::ActiveDocument);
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
    m_outcome.refusal = DraftOutcome::Refusal::Template;
    return false;
  }
  if (dokument.get("ReadOnly").asBool()) {
    Variant bZugriff = false;
    dokument.call("SeekWriteAccess", solidedge::byRef(bZugriff));
    if (!bZugriff.asBool() && pbAutoRun) {
      logText("clsSed.isWriteProt");
      m_outcome.refusal = DraftOutcome::Refusal::WriteProtected;
      dokument.call("Close", false);
      return false;
    }
  }
  nimmAlsBefehlsDokument(dokument);
  stelleBefehlsDokumentAktiv();
  if (objSeApp.get(ids::application::ActiveDocumentType).asInt() != ids::documentType::Draft) {
    sMeldung = sprachText("clsSed.noDraft", {});
    gebeMeldungAus(pbAutoRun);
    m_outcome.refusal = DraftOutcome::Refusal::NotDraft;
    // A batch leaves nothing open that it opened; the active document of an interactive run is the user's.
    if (pbAutoRun) dokument.call("Close", false);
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
  for (const Variant& block : objDraftDokument.get(ids::draft::Blocks).items()) {
    const std::string sName = block.get(ids::block::Name).asText();
    for (std::size_t slot = 0; slot + 1 < sBlockNamen.size(); ++slot) {
      if (platform::equalsIgnoringCase(sName, sBlockNamen[slot])) {
        block.call(ids::block::Delete);
        m_outcome.blocksDeleted.push_back(sName);
        break;
      }
    }
  }
}

// A sheet whose content should have been replaced and was not fails the draft, named in the failure.
void clsSolidEdgeDraft::ersetzeBlatt(const SheetNameMap& sRepl, bool pbAutoRun) {
  bErsetzen = false;
  m_blattFehler.reset();
  m_sBlattGrund.clear();
  const std::string sBlattName = draft::sheetName(objDraftBlatt);
  try {
    const std::int32_t lZeile = bPerFormnummer ? -1 : matching::mapRowFor(sRepl, sBlattName);
    if (bPerFormnummer) {
      sZielBlatt = sBlattName;
    } else {
      sZielBlatt = lZeile < 0 ? std::string() : sRepl[static_cast<std::size_t>(lZeile)].newName;
    }
    sGroessenMeldung.clear();
    if (!sZielBlatt.empty()) {
      for (const Variant& blatt : draft::backgroundSheets(objVorlage).items()) {
        objVorlagenBlatt = blatt;
        objVorlagenBlatt.call(ids::sheet::Activate);
        if (bPerFormnummer ? pruefeFormnummer() : pruefeBlattName(pbAutoRun)) break;
      }
    }
    if (m_blattFehler) throw *m_blattFehler;
    meldeBlattErgebnis(sBlattName, sRepl, lZeile);
  } catch (const std::exception& error) {
    const Failure failure = draft::failureOf(error);
    throw Failure(failure.code(), failure.description() + " [" + sBlattName + "]");
  }
}

// lZeile: the map row that names the sheet, -1 for none (and always when matching by form number).
void clsSolidEdgeDraft::meldeBlattErgebnis(const std::string& sBlattName, const SheetNameMap& sRepl,
                                           std::int32_t lZeile) {
  using Action = SheetOutcome::Action;
  SheetOutcome outcome{sBlattName, Action::Unmatched, std::string(), std::string()};
  const auto zeile = [&] { return sRepl[static_cast<std::size_t>(lZeile)]; };
  if (bErsetzen) {
    if (!repOldData(false)) throw *m_blattFehler;
    bGeaendert = true;
    logText("clsSed.SheetChanged", {sBlattName, sZielBlatt});
    outcome.action = Action::Replaced;
    outcome.templateSheet = sZielBlatt;
    outcome.reason = bPerFormnummer ? m_sBlattGrund : matching::reason::mapRow(lZeile, zeile());
  } else if (!sGroessenMeldung.empty()) {
    schreibeLog(sGroessenMeldung);
    outcome.reason = matching::reason::noTemplateSize(m_dDraftBreite, m_dDraftHoehe);
  } else if (bPerFormnummer) {
    const Variant setup = objDraftBlatt.get(ids::sheet::SheetSetup);
    const std::int32_t lForm = setup.get(ids::sheetSetup::FormNumber).asInt();
    sInserts = {sBlattName, std::to_string(lForm), laengenText(setup.get(ids::sheetSetup::Width)),
                laengenText(setup.get(ids::sheetSetup::Height))};
    logText("clsSed.noChange", sInserts);
    outcome.reason = matching::reason::noTemplateForm(lForm);
  } else if (!sZielBlatt.empty()) {
    logText("clsSed.noSheet", {sBlattName, sZielBlatt});
    outcome.reason = m_sBlattGrund.empty() ? matching::reason::noTemplateSheet(sZielBlatt) : m_sBlattGrund;
  } else {
    outcome.action = Action::Kept;
    outcome.reason = lZeile < 0 ? matching::reason::notInMap() : matching::reason::rowKeepsSheet(lZeile);
  }
  m_outcome.sheets.push_back(std::move(outcome));
}

std::string clsSolidEdgeDraft::laengenText(const Variant& vLaenge) {
  return m_einheiten.call(ids::units::FormatUnit, ids::units::DistanceUnitType, vLaenge).asText();
}

// Map rows without an old name ask for the template sheet of the new name as a new background sheet.
void clsSolidEdgeDraft::fuegeBlaetterEin(const SheetNameMap& sRepl) {
  for (std::size_t lZeile = 0; lZeile < sRepl.size(); ++lZeile) {
    const SheetNamePair& zeile = sRepl[lZeile];
    if (!zeile.oldName.empty() || zeile.newName.empty()) continue;
    sZielBlatt = zeile.newName;
    try {
      objVorlagenBlatt = draft::backgroundSheets(objVorlage).get(ids::Item, sZielBlatt);
    } catch (const Failure&) {
      logText("clsSed.notFound", {sZielBlatt});
      m_outcome.sheets.push_back({sZielBlatt, SheetOutcome::Action::Unmatched, std::string(),
                                  matching::reason::noTemplateSheet(sZielBlatt)});
      continue;
    }
    fuegeBlattEin(matching::reason::mapRow(static_cast<std::int32_t>(lZeile), zeile));
  }
}

// A name the draft has already leaves it unchanged; any failure fails the draft, named by the sheet.
void clsSolidEdgeDraft::fuegeBlattEin(const std::string& sGrund) {
  m_blattFehler.reset();
  try {
    lFormNr = draft::formNumber(objVorlagenBlatt);
    if (getNewData() && repOldData(true)) {
      logText("clsSed.inserted", {sZielBlatt});
      bGeaendert = true;
      m_outcome.sheets.push_back({sZielBlatt, SheetOutcome::Action::Inserted, sZielBlatt, sGrund});
    } else if (!m_blattFehler) {
      m_outcome.sheets.push_back({sZielBlatt, SheetOutcome::Action::Unmatched, std::string(),
                                  matching::reason::nameTaken(sZielBlatt)});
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
        .get("PropertyByID", ids::propertyId::Template)
        .put("Value", objFileString->ermittleDateiname(sNeueVorlage));
  });
  // The key's text also serves the save failure, which fills both inserts; here both stay empty.
  if (!bGeschrieben) logText("clsSed.noUpdte", {"", ""});
}

void clsSolidEdgeDraft::schliessendeAnsicht() {
  stelleBefehlsDokumentAktiv();
  if (lSeHauptversion < 16) {
    startViewCommand(objDraftDokument, m_settings.commands.workingView, "working view",
                     ids::sectionType::Working);
  } else {
    draft::firstSheetOf(draft::workingSection(objDraftDokument)).call(ids::sheet::Activate);
    startViewCommand(objDraftDokument, m_settings.commands.backgroundView, "background view",
                     ids::sectionType::Background);
  }
}

// Each step runs even after an earlier one failed; the last failure is reported. A draft that could
// not be saved or closed did not go through; a refused switch alone does not stop it.
bool clsSolidEdgeDraft::beendeStapelDokument() {
  if (bCpyCust) copyCustom();
  std::optional<Failure> letzterFehler;
  const auto versuche = [&](auto&& schritt) {
    return solidedge::ignoreFailure(schritt, [&](const Failure& failure) { letzterFehler = failure; });
  };
  versuche([&] { objSeApp.put(ids::application::Visible, false); });
  const bool bGespeichert = !bGeaendert || versuche([&] { objDraftDokument.call("Save"); });
  m_outcome.saved = bGeaendert && bGespeichert;
  const bool bGeschlossen = versuche([&] { objDraftDokument.call("Close", false); });
  if (letzterFehler) {
    sInserts = {gezeigterCode(letzterFehler->code()), letzterFehler->description()};
    logText("clsSed.noUpdte", sInserts);
  }
  if (!bGespeichert || !bGeschlossen) {
    m_outcome.failed = true;
    m_outcome.failureCode = letzterFehler->code();
    m_outcome.failureText = letzterFehler->description();
  }
  return bGespeichert && bGeschlossen;
}

bool clsSolidEdgeDraft::beendeDokument(bool bErgebnis, Variant& geoeffnet) {
  objFileString.reset();
  m_einheiten = Variant();
  objDraftBlatt = Variant();
  geoeffnet = Variant();
  if (!bErgebnis && !objDraftDokument.isNothing()) {
    solidedge::ignoreFailure([&] { objDraftDokument.call(ids::draft::Close, false); });
  }
  objDraftDokument = Variant();
  m_befehlsDokument = Variant();
  m_sBefehlsDokument.clear();
  return bErgebnis;
}

void clsSolidEdgeDraft::zeigeFortschrittMaximum(std::int32_t lMaximum) {
  if (m_observer) m_observer->stepsToDo(lMaximum);
}

void clsSolidEdgeDraft::zeigeFortschritt() {
  if (m_observer) m_observer->stepDone();
}
