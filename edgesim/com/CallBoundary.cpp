#include "edgesim/com/CallBoundary.h"

#include <exception>
#include <new>

#include "solidedge/automation/Failure.h"
#include "solidedge/com/Bstr.h"

namespace edgesim::com {

using solidedge::Failure;

namespace {

HRESULT raise(const Failure& failure, EXCEPINFO* exception) {
  if (!exception) return failure.code() < 0 ? failure.code() : DISP_E_EXCEPTION;
  solidedge::com::OwnedBstr source = solidedge::com::allocateBstr("EdgeSim");
  solidedge::com::OwnedBstr description = solidedge::com::allocateBstr(failure.description());
  *exception = EXCEPINFO{};
  // Small positive codes are application codes (wCode); the rest are SCODEs.
  if (failure.code() > 0 && failure.code() <= 0xFFFF)
    exception->wCode = static_cast<WORD>(failure.code());
  else
    exception->scode = failure.code();
  exception->bstrSource = source.release();
  exception->bstrDescription = description.release();
  return DISP_E_EXCEPTION;
}

// A busy application rejects the call as COM does, so that the caller's retry takes it.
HRESULT resultOf(const Failure& failure, const InvokeReport* report) {
  if (failure.code() == solidedge::codes::callRejected) return RPC_E_CALL_REJECTED;
  if (report) return raise(failure, report->exception);
  return failure.code() < 0 ? failure.code() : E_FAIL;
}

}  // namespace

HRESULT resultOfException(const InvokeReport* report) noexcept {
  try {
    try {
      throw;
    } catch (const Failure& failure) {
      return resultOf(failure, report);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (const std::exception& error) {
      return resultOf(Failure(solidedge::codes::fail, error.what()), report);
    } catch (...) {
      return E_UNEXPECTED;
    }
  } catch (...) {
    return E_OUTOFMEMORY;  // the failure's text could not be copied
  }
}

}  // namespace edgesim::com
