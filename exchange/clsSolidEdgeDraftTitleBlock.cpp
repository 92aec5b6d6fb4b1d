/*
 * Writes and reads a draft's title block values as properties of its "Custom" set. One table holds
 * the property names, and its index also picks the entry of rows(), so table and rows must keep
 * the same order. The create, read and write methods work on the document passed in, or on the
 * active one if that is Nothing. A failure in one row is absorbed there, so the remaining rows
 * still run.
 */
#include "exchange/clsSolidEdgeDraft.h"

#include <array>

#include "exchange/DraftObjects.h"
#include "solidedge/clsSEEigenschaften.h"

using solidedge::Variant;
namespace ids = solidedge::ids;

namespace {

struct SchriftfeldZeile {
  // The name tried first when reading; writing stores the field under it before any alternative
  // name.
  const char* sProperty;
  const char* sAlternative;  // nullptr: the row has none
};

// The rows in the order of NorlekSchriftfeld.
constexpr std::array<SchriftfeldZeile, 16> kSchriftfeld = {{
    {"DRAWING-DRAW-DESCRIPTION", nullptr},
    {"DRAWING-DRAW-DOCUMENTTYPE", nullptr},
    {"DRAWING-DRAW-DOCUMENTNUMBER", nullptr},
    {"DRAWING-DRAW-DOCUMENTPART", nullptr},
    {"DRAWING-DRAW-DOCUMENTVERSION", nullptr},
    {"DRAWING-DRAW-ECNUMBER", nullptr},
    {"DRAWING-MARA-MATNR", nullptr},
    {"DRAWING-PA-DATUM", "MR-DRAWING-PA-DATUM"},
    {"DRAWING-PA-NAME", "MR-DRAWING-PA-NAME"},
    {"DRAWING-K1-DATUM", "MR-DRAWING-K1-DATUM"},
    {"DRAWING-K1-NAME", "MR-DRAWING-K1-NAME"},
    {"DRAWING-NK-DATUM", "MR-DRAWING-NK-DATUM"},
    {"DRAWING-NK-NAME", "MR-DRAWING-NK-NAME"},
    {"DRAWING-CAD_WERKSTOFF", nullptr},
    {"DRAWING-CAD_MASSSTAB", nullptr},
    {"DRAWING-CAD_ZUSATZMASSSTAB", nullptr},
}};

const std::string kCustom = "Custom";
const std::string kLeer = "-";  // stands for a value left empty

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
    // Without the property set no row can be added, so a failure up to here ends the method before
    // the loop.
    eigenschaftsSatz = draft::propertySet(SEDraftDatei, kCustom);
  });
  if (!bErreicht) return false;
  const auto zeilen = werte.rows();
  bool bFehlerfrei = true;
  for (std::size_t zeile = 0; zeile < kSchriftfeld.size(); ++zeile) {
    // The &= has no short circuit, unlike &&, so Add is still called for the rows after a failed
    // one.
    bFehlerfrei &= solidedge::ignoreFailure(
        [&] { eigenschaftsSatz.call(ids::propertySet::Add, kSchriftfeld[zeile].sProperty, *zeilen[zeile]); });
  }
  // Save runs even when some rows failed, to keep those that were added; its own failure also
  // turns the result false.
  bFehlerfrei &= solidedge::ignoreFailure([&] { eigenschaftsSatz.call(ids::propertySet::Save); });
  return bFehlerfrei;
}

bool clsSolidEdgeDraft::leseNorlekSchriftfeldProperties(NorlekSchriftfeldFelder felder,
                                                        Variant& SEDraftDatei) {
  solidedge::ignoreFailure([&] { nimmAktivesDokument(SEDraftDatei); });
  const auto zeilen = felder.rows();
  for (std::size_t zeile = 0; zeile < kSchriftfeld.size(); ++zeile) {
    const SchriftfeldZeile& eintrag = kSchriftfeld[zeile];
    // Fresh for each row, so a failed read blanks the field instead of leaving its old text or the
    // previous row's value.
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
    // Changes the field itself, so the form shows "-" as well, even if no document is found
    // afterwards.
    if (feld->text().empty()) feld->setText(kLeer);
  }
  solidedge::ignoreFailure([&] { nimmAktivesDokument(SEDraftDatei); });
  const auto schreibe = [&](const char* sProperty, const TextField& feld) {
    solidedge::ignoreFailure(
        [&] { eigenschaften().schreibePropertie(SEDraftDatei, kCustom, sProperty, feld.text()); });
  };
  for (std::size_t zeile = 0; zeile < kSchriftfeld.size(); ++zeile)
    schreibe(kSchriftfeld[zeile].sProperty, *zeilen[zeile]);
  // A second pass copies the same field texts to the alternative names, so "MR-DRAWING-PA-DATUM"
  // gets what "DRAWING-PA-DATUM" got.
  for (std::size_t zeile = 0; zeile < kSchriftfeld.size(); ++zeile) {
    if (kSchriftfeld[zeile].sAlternative) schreibe(kSchriftfeld[zeile].sAlternative, *zeilen[zeile]);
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
