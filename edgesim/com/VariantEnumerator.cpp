#include "edgesim/com/VariantEnumerator.h"

#include <vector>

#include "edgesim/com/CallBoundary.h"
#include "edgesim/com/DispatchAdapter.h"
#include "solidedge/com/OwnedVariant.h"

namespace edgesim::com {

VariantEnumerator::VariantEnumerator(std::vector<solidedge::Variant> items,
                                     std::shared_ptr<ServerContext> context, std::size_t position)
    : m_items(std::move(items)), m_context(std::move(context)), m_position(position) {}

HRESULT STDMETHODCALLTYPE VariantEnumerator::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid != IID_IUnknown && iid != IID_IEnumVARIANT) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  *object = static_cast<IEnumVARIANT*>(this);
  AddRef();
  return S_OK;
}

// The items are converted first and handed out only when all of them were: a failed call gives none and
// leaves the position where it was.
HRESULT STDMETHODCALLTYPE VariantEnumerator::Next(ULONG count, VARIANT* items, ULONG* fetched) {
  if (!items) return E_POINTER;
  if (fetched) *fetched = 0;
  return guarded([&] {
    const auto convert = DispatchAdapter::converter(m_context);
    std::vector<solidedge::com::OwnedVariant> converted;
    for (std::size_t position = m_position; converted.size() < count && position < m_items.size(); ++position)
      convert.toVARIANT(m_items[position], *converted.emplace_back().get());
    for (std::size_t index = 0; index < converted.size(); ++index)
      items[index] = converted[index].release();
    m_position += converted.size();
    const auto given = static_cast<ULONG>(converted.size());
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  });
}

HRESULT STDMETHODCALLTYPE VariantEnumerator::Skip(ULONG count) {
  const std::size_t left = m_items.size() - m_position;
  m_position += std::min<std::size_t>(count, left);
  return count <= left ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE VariantEnumerator::Reset() {
  m_position = 0;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE VariantEnumerator::Clone(IEnumVARIANT** copy) {
  if (!copy) return E_POINTER;
  *copy = nullptr;
  return guarded([&] {
    *copy = new VariantEnumerator(m_items, m_context, m_position);
    return S_OK;
  });
}

}  // namespace edgesim::com
