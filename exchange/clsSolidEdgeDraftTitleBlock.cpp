#include "exchange/clsSolidEdgeDraft.h"

#include <array>

#include "exchange/DraftObjects.h"
#include "solidedge/clsSEEigenschaften.h"

using solidedge::Variant;
namespace ids = solidedge::ids;

namespace {

const std::string kCustom = "Custom";
const std::string kLeer = kSchriftfeldLeer;

}  // namespace

// Fills the caller's own variable, so the document found here stays with the caller afterwards. A
// document already set is left alone.
void clsSolidEdgeDraft::nimmAktivesDokument(Variant& SEDraftDatei) {
  if (SEDraftDatei.isNothing()) SEDraftDatei = objSeApp.get(ids::application::ActiveDocument);
}

const clsSEEigenschaften& clsSolidEdgeDraft::eigenschaften() const {
  if (!objEigenschaften) throw solidedge::objectNotSet();
  return *objEigenschaften;
}

bool clsSolidEdgeDraft::anlegenNorlekSchriftfeldProperties(const NorlekSchriftfeldWerte& werte,
                                                           Variant& SEDraftDatei) {
  Variant eigenschaftsSatz;
  const bool bErreicht = solidedge::ignoreFailure([&] {
    nimmAktivesDokument(SEDraftDatei);
    eigenschaftsSatz = draft::propertySet(SEDraftDatei, kCustom);
  });
  if (!bErreicht) return false;
  const auto zeilen = werte.rows();
  bool bFehlerfrei = true;
  for (std::size_t zeile = 0; zeile < kSchriftfeldZeilen.size(); ++zeile) {
    bFehlerfrei &= solidedge::ignoreFailure([&] {
      eigenschaftsSatz.call(ids::propertySet::Add, kSchriftfeldZeilen[zeile].sProperty, *zeilen[zeile]);
    });
  }
  bFehlerfrei &= solidedge::ignoreFailure([&] { eigenschaftsSatz.call(ids::propertySet::Save); });
  return bFehlerfrei;
}

bool clsSolidEdgeDraft::leseNorlekSchriftfeldProperties(NorlekSchriftfeldFelder felder,
                                                        Variant& SEDraftDatei) {
  solidedge::ignoreFailure([&] { nimmAktivesDokument(SEDraftDatei); });
  const auto zeilen = felder.rows();
  for (std::size_t zeile = 0; zeile < kSchriftfeldZeilen.size(); ++zeile) {
    const SchriftfeldZeile& eintrag = kSchriftfeldZeilen[zeile];
    std::string sWert;
    solidedge::ignoreFailure([&] {
      sWert =
          eintrag.sAlternative
              ? lieferePropertieMitAlternative(SEDraftDatei, kCustom, eintrag.sProperty, eintrag.sAlternative)
              : eigenschaften().lieferePropertie(SEDraftDatei, kCustom, eintrag.sProperty);
    });
    zeilen[zeile]->setText(sWert);
  }
  return false;
}

// The UpdatePropertyTextDisplay call after writing passes its failure to the caller.
bool clsSolidEdgeDraft::schreibeNorlekSchriftfeldProperties(NorlekSchriftfeldFelder felder,
                                                            Variant& SEDraftDatei) {
  const auto zeilen = felder.rows();
  for (TextField* feld : zeilen) {
    if (feld->text().empty()) feld->setText(kLeer);
  }
  solidedge::ignoreFailure([&] { nimmAktivesDokument(SEDraftDatei); });
  const auto schreibe = [&](const char* sProperty, const TextField& feld) {
    solidedge::ignoreFailure(
        [&] { eigenschaften().schreibePropertie(SEDraftDatei, kCustom, sProperty, feld.text()); });
  };
  for (std::size_t zeile = 0; zeile < kSchriftfeldZeilen.size(); ++zeile)
    schreibe(kSchriftfeldZeilen[zeile].sProperty, *zeilen[zeile]);
  for (std::size_t zeile = 0; zeile < kSchriftfeldZeilen.size(); ++zeile) {
    if (kSchriftfeldZeilen[zeile].sAlternative)
      schreibe(kSchriftfeldZeilen[zeile].sAlternative, *zeilen[zeile]);
  }
  SEDraftDatei.call(ids::draft::UpdatePropertyTextDisplay);
  return false;
}

// Falls back to the second name when the first gives nothing or "-": "-" and "A" give "A". The
// second result is returned unchecked, so it can itself be "-". An exception from the first lookup
// leaves the second untried.
std::string clsSolidEdgeDraft::lieferePropertieMitAlternative(const Variant& SEDraftDatei,
                                                              const std::string& sPropertySet,
                                                              const std::string& sName,
                                                              const std::string& sAlternative) {
  const std::string sWert = eigenschaften().lieferePropertie(SEDraftDatei, sPropertySet, sName);
  if (!sWert.empty() && sWert != kLeer) return sWert;
  return eigenschaften().lieferePropertie(SEDraftDatei, sPropertySet, sAlternative);
}
