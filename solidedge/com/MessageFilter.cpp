/*
 * Tells COM how to treat calls on this thread: incoming ones are accepted, and outgoing ones that
 * a busy server puts off are repeated until BusyRetry's limit.
 */
#include "solidedge/com/MessageFilter.h"

namespace solidedge::com {

namespace {
// This value makes COM give up, and the caller then receives RPC_E_CALL_REJECTED.
constexpr DWORD cancelCall = static_cast<DWORD>(-1);
}

HRESULT STDMETHODCALLTYPE MessageFilter::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IMessageFilter) {
    *object = static_cast<IMessageFilter*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

DWORD STDMETHODCALLTYPE MessageFilter::HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) {
  return SERVERCALL_ISHANDLED;
}

DWORD STDMETHODCALLTYPE MessageFilter::RetryRejectedCall(HTASK, DWORD tickCount, DWORD rejectType) {
  // COM does not repeat an outright rejection; it goes straight back to the caller.
  if (rejectType != SERVERCALL_RETRYLATER) return cancelCall;
  // tickCount is the time since the call was made, so the limit covers all its tries together.
  const auto pause = m_retry.pauseAfter(std::chrono::milliseconds(tickCount));
  // 100 and more: try again after that many milliseconds.
  return pause ? static_cast<DWORD>(std::max<long long>(pause->count(), 100)) : cancelCall;
}

DWORD STDMETHODCALLTYPE MessageFilter::MessagePending(HTASK, DWORD, DWORD) {
  return PENDINGMSG_WAITDEFPROCESS;
}

}  // namespace solidedge::com
