#pragma once

#include <array>
#include <string>
#include <type_traits>

#include "exchange/TextField.h"

// The sixteen title-block values in table order: texts for creating the properties, text fields of the
// calling window for reading and writing them.
template <class T>
struct NorlekSchriftfeld {
  T sDrawingDrawDescription;
  T sDrawingDrawDocumentType;
  T sDrawingDrawDocumentNumber;
  T sDrawingDrawDocumentPart;
  T sDrawingDrawDocumentVersion;
  T sDrawingDrawECNumber;
  T sDrawingMaraMatNr;
  T sDrawingDrawPADatum;
  T sDrawingDrawPAName;
  T sDrawingDrawK1Datum;
  T sDrawingDrawK1Name;
  T sDrawingDrawNKDatum;
  T sDrawingDrawNKName;
  T sDrawingCADWerkstoff;
  T sDrawingCADMassStab;
  T sDrawingCADZusatzMassStab;

  // The values in table order (row 1 first).
  using Value = std::remove_reference_t<T>;
  std::array<Value*, 16> rows() { return rowsOf(*this); }
  std::array<const Value*, 16> rows() const { return rowsOf(*this); }

 private:
  template <class Self>
  static auto rowsOf(Self& self) {
    using Row = std::conditional_t<std::is_const_v<Self> || std::is_const_v<Value>, const Value*, Value*>;
    // The position here is the table row, so the order must not change. For a reference member, &
    // yields the address of the field it refers to.
    return std::array<Row, 16>{
        &self.sDrawingDrawDescription,  &self.sDrawingDrawDocumentType,    &self.sDrawingDrawDocumentNumber,
        &self.sDrawingDrawDocumentPart, &self.sDrawingDrawDocumentVersion, &self.sDrawingDrawECNumber,
        &self.sDrawingMaraMatNr,        &self.sDrawingDrawPADatum,         &self.sDrawingDrawPAName,
        &self.sDrawingDrawK1Datum,      &self.sDrawingDrawK1Name,          &self.sDrawingDrawNKDatum,
        &self.sDrawingDrawNKName,       &self.sDrawingCADWerkstoff,        &self.sDrawingCADMassStab,
        &self.sDrawingCADZusatzMassStab};
  }
};

using NorlekSchriftfeldWerte = NorlekSchriftfeld<std::string>;
using NorlekSchriftfeldFelder = NorlekSchriftfeld<TextField&>;

// The property of each row in the property set "Custom", in the order of NorlekSchriftfeld, and the
// alternate property that a reading falls back on when the row's is empty or "-".
struct SchriftfeldZeile {
  const char* sProperty;
  const char* sAlternative;  // nullptr: the row has none
};

inline constexpr std::array<SchriftfeldZeile, 16> kSchriftfeldZeilen = {{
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

// The text that stands for a title-block value left empty.
inline constexpr const char* kSchriftfeldLeer = "-";
