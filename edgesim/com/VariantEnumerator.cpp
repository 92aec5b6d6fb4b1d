#include "edgesim/com/VariantEnumerator.h"

#include <new>

#include "edgesim/com/DispatchAdapter.h"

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

HRESULT STDMETHODCALLTYPE VariantEnumerator::Next(ULONG count, VARIANT* items, ULONG* fetched) {
  if (!items) return E_POINTER;
  ULONG given = 0;
  try {
    const auto convert = DispatchAdapter::converter(m_context);
    for (; given < count && m_position < m_items.size(); ++given, ++m_position) {
      VariantInit(&items[given]);
      convert.toVARIANT(m_items[m_position], items[given]);
    }
  } catch (...) {
    for (ULONG index = 0; index < given; ++index)
      VariantClear(&items[index]);
    if (fetched) *fetched = 0;
    return E_FAIL;
  }
  if (fetched) *fetched = given;
  return given == count ? S_OK : S_FALSE;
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
  try {
    *copy = new VariantEnumerator(m_items, m_context, m_position);
    return S_OK;
  } catch (const std::bad_alloc&) {
    *copy = nullptr;
    return E_OUTOFMEMORY;
  }
}

}  // namespace edgesim::com
