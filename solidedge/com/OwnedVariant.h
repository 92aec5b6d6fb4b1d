#pragma once

#include <windows.h>

#include <oaidl.h>
#include <oleauto.h>

namespace solidedge::com {

// A VARIANT that clears what it holds when it goes.
class OwnedVariant {
 public:
  OwnedVariant() { VariantInit(&m_value); }
  ~OwnedVariant() { VariantClear(&m_value); }
  OwnedVariant(const OwnedVariant&) = delete;
  OwnedVariant& operator=(const OwnedVariant&) = delete;

  VARIANT* get() { return &m_value; }
  const VARIANT& value() const { return m_value; }
  void clear() { VariantClear(&m_value); }

 private:
  VARIANT m_value;
};

}  // namespace solidedge::com
