/*
 * Brings up OLE on the creating thread and installs the retrying message filter, then undoes both
 * in reverse order, which has to happen on that same thread.
 */
#include "solidedge/com/ComApartment.h"

#include <windows.h>

#include <ole2.h>

#include "solidedge/com/ComFailure.h"
#include "solidedge/com/MessageFilter.h"

namespace solidedge::com {

ComApartment::ComApartment(ComOptions options) : m_busyRetry(options.busyLimit, options.busyPause) {
  const HRESULT initialised = OleInitialize(nullptr);
  if (FAILED(initialised)) throw failureOf(initialised);
  m_filter.Attach(new MessageFilter(m_busyRetry));
  const HRESULT registered = CoRegisterMessageFilter(m_filter.Get(), m_previousFilter.GetAddressOf());
  if (FAILED(registered)) {
    // A constructor that throws gets no destructor call, so what was acquired so far is given back
    // here.
    m_filter.Reset();
    OleUninitialize();
    throw failureOf(registered);
  }
}

ComApartment::~ComApartment() {
  // The thread's earlier filter goes back in before ours is released, and both are gone before OLE
  // closes.
  CoRegisterMessageFilter(m_previousFilter.Get(), nullptr);
  m_previousFilter.Reset();
  m_filter.Reset();
  OleUninitialize();
}

}  // namespace solidedge::com
