#pragma once

#include <functional>

#include <windows.h>

#include <oaidl.h>

#include "solidedge/automation/Variant.h"

namespace solidedge::com {

// Variant to and from VARIANT. Objects cross through the two functions the side of the boundary gives:
// the client wraps an incoming IDispatch as an object and hands its own objects back as their IDispatch;
// the server does the reverse.
class VariantConverter {
 public:
  // Makes an object of an IDispatch (never null).
  using FromDispatch = std::function<ObjectRef(IDispatch*)>;
  // Gives an IDispatch for an object (never null), with a reference for the caller.
  using ToDispatch = std::function<IDispatch*(const ObjectRef&)>;

  VariantConverter(FromDispatch fromDispatch, ToDispatch toDispatch)
      : m_fromDispatch(std::move(fromDispatch)), m_toDispatch(std::move(toDispatch)) {}

  // By-reference values are read through; NULL and a missing argument (VT_ERROR DISP_E_PARAMNOTFOUND)
  // are empty, other errors their code; I1 to UI4 are integers (double beyond the 32-bit range), R4, R8,
  // DATE, CY and DECIMAL doubles, arrays lists (nested by dimension). Other types fail with 13.
  Variant toVariant(const VARIANT& value) const;
  // Writes into `out`, which must be empty. Lists become one-dimensional arrays of VARIANT.
  void toVARIANT(const Variant& value, VARIANT& out) const;

 private:
  Variant arrayToList(SAFEARRAY* array, VARTYPE elementType) const;
  Variant dimensionToList(SAFEARRAY* array, VARTYPE elementType, UINT dimension,
                          std::vector<LONG>& indices) const;
  Variant elementToVariant(SAFEARRAY* array, VARTYPE elementType, LONG* indices) const;

  FromDispatch m_fromDispatch;
  ToDispatch m_toDispatch;
};

}  // namespace solidedge::com
