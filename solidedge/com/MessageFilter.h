#pragma once

#include <windows.h>

#include <objidl.h>

#include "solidedge/automation/BusyRetry.h"
#include "solidedge/com/ComServant.h"

namespace solidedge::com {

// The OLE message filter of the program's apartment: a call that the application rejects with
// SERVERCALL_RETRYLATER while it is busy is tried again as the BusyRetry says, then fails with
// RPC_E_CALL_REJECTED. Calls coming in are handled; the program serves no objects.
class MessageFilter : public ComServant<IMessageFilter> {
 public:
  explicit MessageFilter(BusyRetry retry) : m_retry(retry) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;

  DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD callType, HTASK caller, DWORD tickCount,
                                             LPINTERFACEINFO info) override;
  DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK callee, DWORD tickCount, DWORD rejectType) override;
  DWORD STDMETHODCALLTYPE MessagePending(HTASK callee, DWORD tickCount, DWORD pendingType) override;

 private:
  BusyRetry m_retry;
};

}  // namespace solidedge::com
