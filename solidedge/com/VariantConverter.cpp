#include "solidedge/com/VariantConverter.h"

#include <windows.h>

#include <oleauto.h>
#include <wrl/client.h>

#include <limits>
#include <string>
#include <vector>

#include "solidedge/automation/Failure.h"
#include "solidedge/com/Bstr.h"
#include "solidedge/com/ComFailure.h"
#include "solidedge/com/OwnedVariant.h"

namespace solidedge::com {
namespace {

Failure unsupported(VARTYPE type) {
  return Failure(codes::typeMismatch, "Type mismatch: VARIANT type " + std::to_string(type));
}

void check(HRESULT result) {
  if (FAILED(result)) throw failureOf(result);
}

// Stays an integer while the value fits 32 signed bits: 2147483647 becomes an integer, 2147483648
// the double 2147483648.0. Beyond 2^53 the double may be rounded.
Variant wholeNumber(long long value) {
  if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
    return Variant(static_cast<std::int32_t>(value));
  return Variant(static_cast<double>(value));
}

double asDouble(const VARIANT& value) {
  OwnedVariant number;
  check(VariantChangeType(number.get(), const_cast<VARIANT*>(&value), 0, VT_R8));
  return V_R8(number.get());
}

}  // namespace

Variant VariantConverter::toVariant(const VARIANT& given) const {
  OwnedVariant direct;
  const HRESULT copied =
      VariantCopyInd(direct.get(), const_cast<VARIANT*>(&given));  // it only reads the source
  if (copied == DISP_E_BADVARTYPE) throw unsupported(V_VT(&given));
  check(copied);
  const VARIANT& value = direct.value();
  if (V_VT(&value) & VT_ARRAY) return arrayToList(V_ARRAY(&value), V_VT(&value) & VT_TYPEMASK);
  switch (V_VT(&value)) {
    case VT_EMPTY:
    case VT_NULL:
      return {};
    case VT_ERROR:
      return V_ERROR(&value) == DISP_E_PARAMNOTFOUND ? Variant() : Variant(std::int32_t{V_ERROR(&value)});
    case VT_BOOL:
      return Variant(V_BOOL(&value) != VARIANT_FALSE);
    case VT_I1:
      return Variant(std::int32_t{V_I1(&value)});
    case VT_UI1:
      return Variant(std::int32_t{V_UI1(&value)});
    case VT_I2:
      return Variant(std::int32_t{V_I2(&value)});
    case VT_UI2:
      return Variant(std::int32_t{V_UI2(&value)});
    case VT_I4:
      return Variant(std::int32_t{V_I4(&value)});
    case VT_INT:
      return Variant(std::int32_t{V_INT(&value)});
    case VT_UI4:
      return wholeNumber(V_UI4(&value));
    case VT_UINT:
      return wholeNumber(V_UINT(&value));
    case VT_I8:
      return wholeNumber(V_I8(&value));
    case VT_UI8:
      return V_UI8(&value) > static_cast<ULONGLONG>(std::numeric_limits<long long>::max())
                 ? Variant(static_cast<double>(V_UI8(&value)))
                 : wholeNumber(static_cast<long long>(V_UI8(&value)));
    case VT_R4:
      return Variant(double{V_R4(&value)});
    case VT_R8:
      return Variant(V_R8(&value));
    case VT_DATE:
      return Variant(V_DATE(&value));
    case VT_CY:
    case VT_DECIMAL:
      return Variant(asDouble(value));
    case VT_BSTR:
      return Variant(fromBstr(V_BSTR(&value)));
    case VT_DISPATCH:
      return V_DISPATCH(&value) ? Variant(m_fromDispatch(V_DISPATCH(&value))) : Variant(ObjectRef());
    case VT_UNKNOWN: {
      IUnknown* unknown = V_UNKNOWN(&value);
      if (!unknown) return Variant(ObjectRef());
      Microsoft::WRL::ComPtr<IDispatch> dispatch;
      if (FAILED(unknown->QueryInterface(IID_PPV_ARGS(&dispatch)))) throw unsupported(VT_UNKNOWN);
      return Variant(m_fromDispatch(dispatch.Get()));
    }
    default:
      throw unsupported(V_VT(&value));
  }
}

Variant VariantConverter::arrayToList(SAFEARRAY* array, VARTYPE elementType) const {
  if (!array) return Variant(Variant::List{});
  // One index per dimension, shared by all levels of the recursion; its size also tells
  // dimensionToList which level is the innermost.
  std::vector<LONG> indices(SafeArrayGetDim(array), 0);
  if (indices.empty()) return Variant(Variant::List{});
  return dimensionToList(array, elementType, 1, indices);
}

// Dimension 1 is the leftmost (a(i, j): i); its index comes first.
Variant VariantConverter::dimensionToList(SAFEARRAY* array, VARTYPE elementType, UINT dimension,
                                          std::vector<LONG>& indices) const {
  LONG lower = 0;
  LONG upper = -1;
  check(SafeArrayGetLBound(array, dimension, &lower));
  check(SafeArrayGetUBound(array, dimension, &upper));
  const UINT dimensions = static_cast<UINT>(indices.size());
  // Each level moves only its own slot, so the innermost level always sees a complete index. The
  // vector must not be resized while this reference lives.
  LONG& index = indices[dimension - 1];
  Variant::List items;
  // Both bounds are inclusive and need not start at 0; an upper bound below the lower gives an
  // empty list. Bounds (1 to 2, 0 to 2) give two lists of three items.
  for (index = lower; index <= upper; ++index) {
    items.push_back(dimension == dimensions ? elementToVariant(array, elementType, indices.data())
                                            : dimensionToList(array, elementType, dimension + 1, indices));
  }
  return Variant(std::move(items));
}

Variant VariantConverter::elementToVariant(SAFEARRAY* array, VARTYPE elementType, LONG* indices) const {
  OwnedVariant element;
  VARIANT* slot = element.get();
  if (elementType == VT_VARIANT) {
    check(SafeArrayGetElement(array, indices, slot));
  } else if (elementType == VT_DECIMAL) {
    check(SafeArrayGetElement(array, indices, &V_DECIMAL(slot)));
    // A DECIMAL covers the whole VARIANT including the type field, so the type can only be set
    // after the element is read.
    V_VT(slot) = VT_DECIMAL;
  } else {
    check(SafeArrayGetElement(array, indices, &V_I8(slot)));
    V_VT(slot) = elementType;
  }
  return toVariant(*slot);
}

void VariantConverter::toVARIANT(const Variant& value, VARIANT& out) const {
  switch (value.kind()) {
    case Variant::Kind::Empty:
      V_VT(&out) = VT_EMPTY;
      return;
    case Variant::Kind::Bool:
      V_VT(&out) = VT_BOOL;
      V_BOOL(&out) = value.asBool() ? VARIANT_TRUE : VARIANT_FALSE;
      return;
    case Variant::Kind::Int:
      V_VT(&out) = VT_I4;
      V_I4(&out) = value.asInt();
      return;
    case Variant::Kind::Double:
      V_VT(&out) = VT_R8;
      V_R8(&out) = value.asDouble();
      return;
    case Variant::Kind::Text:
      V_BSTR(&out) = allocateBstr(value.asText()).release();
      V_VT(&out) = VT_BSTR;
      return;
    case Variant::Kind::Object: {
      const ObjectRef object = value.asObject();
      V_DISPATCH(&out) = object ? m_toDispatch(object) : nullptr;
      V_VT(&out) = VT_DISPATCH;
      return;
    }
    case Variant::Kind::List: {
      const Variant::List& items = value.asList();
      SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(items.size()));
      if (!array) throw failureOf(E_OUTOFMEMORY);
      V_VT(&out) = VT_ARRAY | VT_VARIANT;
      V_ARRAY(&out) = array;
      VARIANT* elements = nullptr;
      check(SafeArrayAccessData(array, reinterpret_cast<void**>(&elements)));
      try {
        for (std::size_t index = 0; index < items.size(); ++index)
          toVARIANT(items[index], elements[index]);
      } catch (...) {
        SafeArrayUnaccessData(array);
        throw;
      }
      SafeArrayUnaccessData(array);
      return;
    }
  }
}

}  // namespace solidedge::com
