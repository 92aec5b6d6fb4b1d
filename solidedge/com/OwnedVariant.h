#pragma once

#include <windows.h>

#include <oaidl.h>
#include <oleauto.h>

namespace solidedge::com {

// A VARIANT that clears what it holds when it goes, unless handed over with release().
class OwnedVariant {
 public:
  OwnedVariant() { VariantInit(&m_value); }
  ~OwnedVariant() { VariantClear(&m_value); }
  OwnedVariant(OwnedVariant&& other) noexcept : m_value(other.release()) {}
  OwnedVariant& operator=(OwnedVariant&& other) noexcept {
    if (this != &other) {
      VariantClear(&m_value);
      m_value = other.release();
    }
    return *this;
  }
  OwnedVariant(const OwnedVariant&) = delete;
  OwnedVariant& operator=(const OwnedVariant&) = delete;

  VARIANT* get() { return &m_value; }
  const VARIANT& value() const { return m_value; }
  void clear() { VariantClear(&m_value); }
  // Hands the value over to the caller, who clears it; this one is left empty.
  VARIANT release() {
    VARIANT value = m_value;
    VariantInit(&m_value);
    return value;
  }

 private:
  VARIANT m_value;
};

}  // namespace solidedge::com
