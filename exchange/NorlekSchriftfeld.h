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
  std::array<Value*, 16> rows() {
    return {&sDrawingDrawDescription,  &sDrawingDrawDocumentType,    &sDrawingDrawDocumentNumber,
            &sDrawingDrawDocumentPart, &sDrawingDrawDocumentVersion, &sDrawingDrawECNumber,
            &sDrawingMaraMatNr,        &sDrawingDrawPADatum,         &sDrawingDrawPAName,
            &sDrawingDrawK1Datum,      &sDrawingDrawK1Name,          &sDrawingDrawNKDatum,
            &sDrawingDrawNKName,       &sDrawingCADWerkstoff,        &sDrawingCADMassStab,
            &sDrawingCADZusatzMassStab};
  }
};

using NorlekSchriftfeldWerte = NorlekSchriftfeld<std::string>;
using NorlekSchriftfeldFelder = NorlekSchriftfeld<TextField&>;
