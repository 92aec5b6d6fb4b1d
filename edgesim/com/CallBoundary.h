#pragma once

#include <windows.h>

#include <oaidl.h>

namespace edgesim::com {

// Where IDispatch::Invoke reports a failure: the EXCEPINFO its caller gave, null when it gave none.
struct InvokeReport {
  EXCEPINFO* exception = nullptr;
};

// The HRESULT of the exception being handled, for a COM method without an EXCEPINFO (`report` null) or
// for Invoke. Out of memory is E_OUTOFMEMORY, an exception of unknown type E_UNEXPECTED. A failure is
// RPC_E_CALL_REJECTED when it says the application is busy; else, for Invoke, DISP_E_EXCEPTION with its
// code and text, and elsewhere its code when that is an HRESULT, E_FAIL when not. Call it only in a catch
// block.
HRESULT resultOfException(const InvokeReport* report) noexcept;

// Runs the body of a COM method, whose exceptions must not cross into COM: what it throws becomes the
// HRESULT it answers.
template <class Body>
HRESULT guarded(Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return resultOfException(nullptr);
  }
}

template <class Body>
HRESULT guarded(InvokeReport report, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return resultOfException(&report);
  }
}

}  // namespace edgesim::com
