#pragma once

#include <windows.h>

#include "solidedge/com/ComServant.h"

namespace com_tests {

// An IDispatch of this process without type information, under which every name has the one DISPID it is
// given: all of a dispatch interface but its Invoke, for the tests' and benchmarks' own servers.
class InProcessDispatch : public solidedge::com::ComServant<IDispatch> {
 public:
  explicit InProcessDispatch(DISPID everyId) : m_everyId(everyId) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid != IID_IUnknown && iid != IID_IDispatch) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo) override {
    *typeInfo = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) override {
    for (UINT index = 0; index < count; ++index)
      ids[index] = m_everyId;
    return S_OK;
  }

 private:
  DISPID m_everyId;
};

}  // namespace com_tests
