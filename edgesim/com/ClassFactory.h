#pragma once

#include <memory>

#include <windows.h>

#include <unknwn.h>

#include "edgesim/com/ServerContext.h"
#include "solidedge/com/ComServant.h"

namespace edgesim::com {

// Hands the one application object to every client that COM creates it for.
class ClassFactory : public solidedge::com::ComServant<IClassFactory> {
 public:
  explicit ClassFactory(std::shared_ptr<ServerContext> context) : m_context(std::move(context)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

 private:
  std::shared_ptr<ServerContext> m_context;
};

}  // namespace edgesim::com
