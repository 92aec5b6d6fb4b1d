#pragma once

#include <memory>
#include <vector>

#include <windows.h>

#include <oaidl.h>

#include "edgesim/com/ServerContext.h"
#include "solidedge/automation/Variant.h"
#include "solidedge/com/ComServant.h"

namespace edgesim::com {

// For Each over a collection's items, taken when the enumeration began.
class VariantEnumerator : public solidedge::com::ComServant<IEnumVARIANT> {
 public:
  VariantEnumerator(std::vector<solidedge::Variant> items, std::shared_ptr<ServerContext> context,
                    std::size_t position = 0);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* items, ULONG* fetched) override;
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** copy) override;

 private:
  std::vector<solidedge::Variant> m_items;
  std::shared_ptr<ServerContext> m_context;
  std::size_t m_position;
};

}  // namespace edgesim::com
