#include "exchange/clsSolidEdgeDraft.h"

#include "exchange/DraftObjects.h"
#include "exchange/ExchangeFailure.h"
#include "exchange/SheetMatching.h"
#include "support/Text.h"

using solidedge::Failure;
using solidedge::Variant;
namespace ids = solidedge::ids;

bool clsSolidEdgeDraft::pruefeBlattGroesse(std::string& sText) {
  sText.clear();
  const Variant vorlagenSetup = objVorlagenBlatt.get(ids::sheet::SheetSetup);
  const std::int32_t lVorlagenForm = vorlagenSetup.get(ids::sheetSetup::FormNumber).asInt();
  if (lVorlagenForm != ids::sheetSetup::CustomSize) return true;
  const Variant draftSetup = objDraftBlatt.get(ids::sheet::SheetSetup);
  const double dBreite = draftSetup.get(ids::sheetSetup::Width).asDouble();
  const double dHoehe = draftSetup.get(ids::sheetSetup::Height).asDouble();
  const double dVorlagenBreite = vorlagenSetup.get(ids::sheetSetup::Width).asDouble();
  const double dVorlagenHoehe = vorlagenSetup.get(ids::sheetSetup::Height).asDouble();
  m_dDraftBreite = dBreite;
  m_dDraftHoehe = dHoehe;
  if (matching::sizeFits(lVorlagenForm, dVorlagenBreite, dVorlagenHoehe, dBreite, dHoehe)) {
    m_sBlattGrund = matching::reason::customSize(dVorlagenBreite, dVorlagenHoehe);
    return true;
  }
  sInserts = {std::to_string(draftSetup.get(ids::sheetSetup::FormNumber).asInt()) +
                  " Format: " + m_services.locale->formatNumber(dBreite, "0.000") + " x " +
                  m_services.locale->formatNumber(dHoehe, "0.000"),
              draft::sheetName(objDraftBlatt)};
  sText = sprachText("clsSed.noSizeMatch", sInserts);
  return false;
}

bool clsSolidEdgeDraft::pruefeFormnummer() {
  const std::int32_t lForm = draft::formNumber(objVorlagenBlatt);
  if (lForm != draft::formNumber(objDraftBlatt)) return false;
  m_sBlattGrund = matching::reason::formNumber(lForm);
  if (!pruefeBlattGroesse(sGroessenMeldung)) return false;
  sZielBlatt = draft::sheetName(objVorlagenBlatt);
  uebernimmVorlagenBlatt();
  return true;
}

bool clsSolidEdgeDraft::pruefeBlattName(bool bAutoRun) {
  if (draft::sheetName(objVorlagenBlatt) != sZielBlatt) return false;
  if (!bAutoRun) {
    if (!pruefeBlattGroesse(sGroessenMeldung)) return false;
    const std::int32_t lVorlagenForm = draft::formNumber(objVorlagenBlatt);
    const std::int32_t lDraftForm = draft::formNumber(objDraftBlatt);
    if (lVorlagenForm != lDraftForm) {
      m_sBlattGrund = matching::reason::formsDiffer(lDraftForm, lVorlagenForm);
      sInserts = {std::to_string(lDraftForm), draft::sheetName(objDraftBlatt), std::to_string(lVorlagenForm),
                  draft::sheetName(objVorlagenBlatt)};
      sMeldung = sprachText("clsSed.noMatch", sInserts);
      gebeMeldungAus(bAutoRun);
      return true;
    }
  }
  uebernimmVorlagenBlatt();
  return true;
}

// The matched template sheet goes to the clipboard; the draft sheet is then to be replaced. It counts as
// a change only once its content is in place.
void clsSolidEdgeDraft::uebernimmVorlagenBlatt() {
  if (getNewData()) bErsetzen = true;
}

void clsSolidEdgeDraft::leereZwischenablage() {
  if (m_services.clipboard) m_services.clipboard->clear();
}

bool clsSolidEdgeDraft::getNewData() {
  sMeldung.clear();
  try {
    aktiviereUndBereiteVor(objVorlage);
    objVorlagenBlatt.call(ids::sheet::Activate);
    // A sheet with nothing to select copies nothing: the sheet copied before must not stand in for it.
    leereZwischenablage();
    m_kopiert = CommandEffects::selectableObjects(objVorlagenBlatt);
    const CommandEffects wirkung = wirkungen();
    const std::uint64_t lVorher = wirkung.clipboardStamp();
    const std::int32_t lCopy = m_settings.commands.copy;
    // Nothing to copy, nothing to wait for: a copy command of nothing, taking effect late, would copy
    // whatever is selected then.
    if (m_kopiert.count() == 0) return true;
    selectAllAndStartCommand(lCopy, m_kopiert.count());
    wirkung.expectClipboardChanged(CommandEffects::commandName("copy", lCopy), lVorher);
    return true;
  } catch (const std::exception& error) {
    m_blattFehler = draft::failureOf(error);
    logText("clsSed.methodFail", {"Fehler in der Methode getNewData(): " + m_blattFehler->description()});
    return false;
  }
}

// The old content goes whole, hidden objects and objects on hidden layers included. A failure before the
// delete leaves the sheet as it was, layers and objects hidden again; after it the sheet is neither old
// nor new. Either way the failure is kept for the caller, which does not save the draft then.
bool clsSolidEdgeDraft::repOldData(bool bEinfuegen) {
  sMeldung.clear();
  aktiviereUndBereiteVor(objDraftDokument);
  std::vector<Variant> eingeschalteteLayer;
  std::vector<Variant> sichtbarGemachte;
  try {
    if (bEinfuegen) {
      if (!fuegeHintergrundBlattHinzu()) return false;
      uebernimmBlattEinrichtung();
    }
    objDraftBlatt.call(ids::sheet::Activate);
    eingeschalteteLayer = schalteVerborgeneLayerEin();
    sichtbarGemachte = macheVerborgeneObjekteSichtbar();
    const CommandEffects wirkung = wirkungen();
    const std::int32_t lDelete = m_settings.commands.deleteSelection;
    const std::int32_t lPaste = m_settings.commands.paste;
    const std::size_t lVorher = CommandEffects::objectCount(objDraftBlatt);
    const std::size_t lAuswahl = CommandEffects::selectableObjects(objDraftBlatt).count();
    // As with the copy: a command of nothing could take effect on whatever is selected by then.
    if (lAuswahl > 0) {
      selectAllAndStartCommand(lDelete, lAuswahl);
      wirkung.expectObjectCount(CommandEffects::commandName("delete", lDelete), objDraftBlatt,
                                lVorher - lAuswahl);
    }
    sichtbarGemachte.clear();
    // An empty template sheet leaves the sheet emptied; a paste of nothing could not be seen to be done.
    if (m_kopiert.count() > 0) {
      const SheetContent rest =
          lVorher == lAuswahl ? SheetContent{} : CommandEffects::allObjects(objDraftBlatt);
      startCommandAndPause(lPaste);
      wirkung.expectContent(CommandEffects::commandName("paste", lPaste), objDraftBlatt,
                            rest.with(m_kopiert));
    }
    for (const Variant& layer : eingeschalteteLayer)
      layer.put(ids::layer::Show, false);
    eingeschalteteLayer.clear();
    stelleMarkierteObjekteWiederHer();
    return true;
  } catch (const std::exception& error) {
    m_blattFehler = draft::failureOf(error);
    meldeRepOldDataFehler(*m_blattFehler);
    for (const Variant& objekt : sichtbarGemachte)
      solidedge::ignoreFailure([&] { objekt.put(ids::drawingObject::Visible, false); });
    for (const Variant& layer : eingeschalteteLayer)
      solidedge::ignoreFailure([&] { layer.put(ids::layer::Show, false); });
    return false;
  }
}

void clsSolidEdgeDraft::meldeRepOldDataFehler(const Failure& failure) {
  logText("clsSed.methodFail", {"Fehler in der Methode repOldData(): " + failure.description()});
}

// A name that the draft has already leaves it as it was; the copied sheet is not left on the clipboard
// then. Any other refusal is a failure of its own.
bool clsSolidEdgeDraft::fuegeHintergrundBlattHinzu() {
  try {
    objDraftBlatt = objDraftDokument.get(ids::draft::Sheets)
                        .call(ids::sheets::AddSheet, sZielBlatt, ids::sectionType::Background);
    return true;
  } catch (const Failure&) {
    leereZwischenablage();
    if (!draftHatBlatt(sZielBlatt)) throw;
    logText("clsSed.dupSheet", {sZielBlatt});
    return false;
  }
}

bool clsSolidEdgeDraft::draftHatBlatt(const std::string& sName) {
  bool bGefunden = false;
  solidedge::ignoreFailure([&] {
    for (const Variant& blatt : objDraftDokument.get(ids::draft::Sheets).items())
      if (draft::sheetName(blatt) == sName) bGefunden = true;
  });
  return bGefunden;
}

// An inserted sheet takes the template sheet's form number and size; a custom size is given by its
// lengths alone.
void clsSolidEdgeDraft::uebernimmBlattEinrichtung() {
  const Variant vorlagenSetup = objVorlagenBlatt.get(ids::sheet::SheetSetup);
  const Variant setup = objDraftBlatt.get(ids::sheet::SheetSetup);
  setup.put(ids::sheetSetup::FormNumber, lFormNr);
  setup.put(ids::sheetSetup::Width, vorlagenSetup.get(ids::sheetSetup::Width));
  setup.put(ids::sheetSetup::Height, vorlagenSetup.get(ids::sheetSetup::Height));
}

// Hidden objects are selected, and so deleted, only when they are visible, as the template's marking
// makes its own hidden objects visible for the copy. Objects without a visibility flag are never hidden.
std::vector<Variant> clsSolidEdgeDraft::macheVerborgeneObjekteSichtbar() {
  std::vector<Variant> sichtbarGemacht;
  for (const Variant& objekt : objDraftBlatt.get(ids::sheet::DrawingObjects).items()) {
    if (draft::objectVisible(objekt).value_or(true)) continue;
    objekt.put(ids::drawingObject::Visible, true);
    sichtbarGemacht.push_back(objekt);
  }
  return sichtbarGemacht;
}

std::vector<Variant> clsSolidEdgeDraft::schalteVerborgeneLayerEin() {
  std::vector<Variant> eingeschaltet;
  for (const Variant& layer : objDraftBlatt.get(ids::sheet::Layers).items()) {
    if (layer.get(ids::layer::Show).asBool()) continue;
    layer.put(ids::layer::Show, true);
    eingeschaltet.push_back(layer);
  }
  return eingeschaltet;
}

// Pasted objects carry the template's marks; they get their text and flag back and lose the marks.
void clsSolidEdgeDraft::stelleMarkierteObjekteWiederHer() {
  for (const Variant& objekt : objDraftBlatt.get(ids::sheet::DrawingObjects).items()) {
    objElement = objekt;
    if (!draft::hasAttributeSet(objElement, draft::markSet)) continue;
    const Variant saetze = objElement.get(ids::drawingObject::AttributeSets);
    for (std::int32_t lSatz = draft::count(saetze); lSatz >= 1; --lSatz) {
      const Variant satz = draft::item(saetze, lSatz);
      if (satz.get("SetName").asText() != draft::markSet) continue;
      stelleObjektAusSatzWiederHer(satz);
      if (draft::count(satz) == 0) saetze.call("Remove", draft::markSet);
    }
  }
  objElement = Variant();
}

void clsSolidEdgeDraft::stelleObjektAusSatzWiederHer(const Variant& satz) {
  for (std::int32_t lAttribut = draft::count(satz); lAttribut >= 1; --lAttribut) {
    const Variant attribut = draft::item(satz, lAttribut);
    if (attribut.get("Name").asText() != draft::markAttribute) continue;
    const std::string sWert = attribut.get("Value").asText();
    const std::size_t lLaenge = text::length(sWert);
    objElement.put(ids::drawingObject::Text, text::left(sWert, lLaenge >= 2 ? lLaenge - 2 : 0));
    draft::setObjectVisible(objElement, text::right(sWert, 1) == "1");
    satz.call("Remove", draft::markAttribute);
  }
}

void clsSolidEdgeDraft::selectAllAndPause() {
  objAuswahl = objSeApp.get(ids::application::ActiveWindow);
  objAuswahl.get("SelectSet").call("RemoveAll");
  objAuswahl.get("SelectSet").call("AddAll");
  pause();
}

// Any pause lets another program make another document active, which also empties the selection: the
// selection is made again on the document in hand until the command can follow it at once.
void clsSolidEdgeDraft::selectAllAndStartCommand(std::int32_t lCommand, std::size_t lAuswahl) {
  constexpr int versuche = 3;
  for (int versuch = 1;; ++versuch) {
    stelleBefehlsDokumentAktiv();
    selectAllAndPause();
    if (istBefehlsDokumentAktiv()) break;
    if (versuch == versuche)
      throw Failure(solidedge::codes::fail, "The document " + m_sBefehlsDokument + " does not stay active");
  }
  wirkungen().expectSelection(lAuswahl);
  objSeApp.call(ids::application::StartCommand, lCommand);
  pause();
}

void clsSolidEdgeDraft::startCommand(std::int32_t lCommand) {
  stelleBefehlsDokumentAktiv();
  objSeApp.call(ids::application::StartCommand, lCommand);
}

void clsSolidEdgeDraft::startCommandAndPause(std::int32_t lCommand) {
  startCommand(lCommand);
  pause();
}
