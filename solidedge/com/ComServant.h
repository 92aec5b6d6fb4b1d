#pragma once

#include <windows.h>

namespace solidedge::com {

// The reference count of a COM object that this program implements; the object deletes itself with its
// last reference. It starts with one reference, the creator's.
template <class... Interfaces>
class ComServant : public Interfaces... {
 public:
  ComServant() = default;
  ComServant(const ComServant&) = delete;
  ComServant& operator=(const ComServant&) = delete;
  virtual ~ComServant() = default;

  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

 private:
  LONG m_references = 1;
};

}  // namespace solidedge::com
