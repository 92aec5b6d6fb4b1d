/*
 * Answers COM's creation requests by querying the one application object the context holds, so no
 * new object is made per client.
 */
#include "edgesim/com/ClassFactory.h"

namespace edgesim::com {

HRESULT STDMETHODCALLTYPE ClassFactory::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid != IID_IUnknown && iid != IID_IClassFactory) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  *object = static_cast<IClassFactory*>(this);
  AddRef();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  IDispatch* application = m_context->applicationDispatch();
  // A null application means the server has not published it yet or has already withdrawn it after
  // its message loop.
  if (!application || m_context->instance().hasQuit()) return CO_E_SERVER_STOPPING;
  return application->QueryInterface(iid, object);
}

// Locks use the same context calls as an adapter's strong connections.
HRESULT STDMETHODCALLTYPE ClassFactory::LockServer(BOOL lock) {
  lock ? m_context->connectionAdded() : m_context->connectionReleased();
  return S_OK;
}

}  // namespace edgesim::com
