#include "exchange/clsSolidEdgeDraft.h"

#include <cmath>

#include "exchange/DraftObjects.h"
#include "support/Text.h"

using solidedge::Failure;
using solidedge::Variant;
namespace ids = solidedge::ids;

namespace {

// Lengths agree when both round to the same three decimals, halves to the even neighbour.
bool gleicheLaenge(double a, double b) {
  return std::nearbyint(a * 1000.0) == std::nearbyint(b * 1000.0);
}

}  // namespace

bool clsSolidEdgeDraft::pruefeBlattGroesse(std::string& sText) {
  sText.clear();
  const Variant vorlagenSetup = objVorlagenBlatt.get(ids::sheet::SheetSetup);
  if (vorlagenSetup.get(ids::sheetSetup::FormNumber).asInt() != ids::sheetSetup::CustomSize) return true;
  const Variant draftSetup = objDraftBlatt.get(ids::sheet::SheetSetup);
  const double dBreite = draftSetup.get(ids::sheetSetup::Width).asDouble();
  const double dHoehe = draftSetup.get(ids::sheetSetup::Height).asDouble();
  if (gleicheLaenge(vorlagenSetup.get(ids::sheetSetup::Width).asDouble(), dBreite) &&
      gleicheLaenge(vorlagenSetup.get(ids::sheetSetup::Height).asDouble(), dHoehe)) {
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
  if (draft::formNumber(objVorlagenBlatt) != draft::formNumber(objDraftBlatt)) return false;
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

// The matched template sheet goes to the clipboard; the draft sheet is then to be replaced.
void clsSolidEdgeDraft::uebernimmVorlagenBlatt() {
  if (getNewData()) {
    bErsetzen = true;
    bGeaendert = true;
  }
}

void clsSolidEdgeDraft::leereZwischenablage() {
  if (m_services.clipboard) m_services.clipboard->clear();
}

bool clsSolidEdgeDraft::getNewData() {
  sMeldung.clear();
  try {
    aktiviereUndBereiteVor(objVorlage);
    objVorlagenBlatt.call(ids::sheet::Activate);
    selectAllAndPause();
    // A sheet with nothing to select copies nothing: the sheet copied before must not stand in for it.
    leereZwischenablage();
    startCommandAndPause(ids::commands::Copy);
    return true;
  } catch (const Failure& failure) {
    logText("clsSed.methodFail", {"Fehler in der Methode getNewData(): " + failure.description()});
    return false;
  }
}

// Before the delete a failure leaves the sheet as it was and is only reported. After it the sheet is
// neither old nor new until its marks are restored, so the failure is passed on: the document is then
// closed unsaved rather than saved half replaced.
bool clsSolidEdgeDraft::repOldData(bool bEinfuegen) {
  sMeldung.clear();
  aktiviereUndBereiteVor(objDraftDokument);
  if (bEinfuegen && !fuegeHintergrundBlattHinzu()) return false;
  std::vector<Variant> eingeschalteteLayer;
  try {
    if (bEinfuegen) objDraftBlatt.get(ids::sheet::SheetSetup).put(ids::sheetSetup::FormNumber, lFormNr);
    objDraftBlatt.call(ids::sheet::Activate);
    eingeschalteteLayer = schalteVerborgeneLayerEin();
    selectAllAndPause();
    objSeApp.call(ids::application::StartCommand, ids::commands::Delete);
  } catch (const Failure& failure) {
    meldeRepOldDataFehler(failure);
    return false;
  }
  try {
    pause();
    startCommandAndPause(ids::commands::Paste);
    for (const Variant& layer : eingeschalteteLayer)
      layer.put(ids::layer::Show, false);
    stelleMarkierteObjekteWiederHer();
    return true;
  } catch (const Failure& failure) {
    meldeRepOldDataFehler(failure);
    throw;
  }
}

void clsSolidEdgeDraft::meldeRepOldDataFehler(const Failure& failure) {
  logText("clsSed.methodFail", {"Fehler in der Methode repOldData(): " + failure.description()});
}

// A refused name leaves the draft as it was; the copied sheet is not left on the clipboard then.
bool clsSolidEdgeDraft::fuegeHintergrundBlattHinzu() {
  try {
    objDraftBlatt = objDraftDokument.get(ids::draft::Sheets)
                        .call(ids::sheets::AddSheet, sZielBlatt, ids::sectionType::Background);
    return true;
  } catch (const Failure&) {
    logText("clsSed.dupSheet", {sZielBlatt});
    leereZwischenablage();
    return false;
  }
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
    if (!objElement.get(ids::drawingObject::IsAttributeSetPresent, draft::markSet).asBool()) continue;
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
    objElement.put(ids::drawingObject::Visible, text::right(sWert, 1) == "1");
    satz.call("Remove", draft::markAttribute);
  }
}

void clsSolidEdgeDraft::selectAllAndPause() {
  objAuswahl = objSeApp.get(ids::application::ActiveWindow);
  objAuswahl.get("SelectSet").call("RemoveAll");
  objAuswahl.get("SelectSet").call("AddAll");
  pause();
}

void clsSolidEdgeDraft::startCommandAndPause(std::int32_t lCommand) {
  objSeApp.call(ids::application::StartCommand, lCommand);
  pause();
}
