/*
 * Gives sixteen named values a second, positional access, so that code can walk them by table row.
 * The same template holds either owned strings or references to text fields. In both cases rows()
 * hands out pointers to the values themselves, so writing through them changes the originals.
 */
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
