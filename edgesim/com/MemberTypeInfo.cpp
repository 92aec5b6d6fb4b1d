#include "edgesim/com/MemberTypeInfo.h"

#include <cstdint>
#include <new>

#include "edgesim/com/CallBoundary.h"
#include "edgesim/com/DispatchAdapter.h"
#include "solidedge/com/Bstr.h"

namespace edgesim::com {
namespace {

// A GUID of EdgeSim's own per object kind: a fixed base with the kind's FNV-1a hash in front.
GUID guidOfKind(const std::string& kind) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : kind)
    hash = (hash ^ c) * 16777619u;
  return GUID{hash, 0x5e51, 0x4d0b, {0x9a, 0x1e, 0x45, 0x64, 0x67, 0x65, 0x53, 0x6d}};
}

}  // namespace

MemberTypeInfo::MemberTypeInfo(IDispatch* owner, std::string kind, const MemberTable* members,
                               DispatchIds served, std::shared_ptr<ServerContext> context)
    : m_owner(owner),
      m_kind(std::move(kind)),
      m_members(members),
      m_served(served),
      m_context(std::move(context)) {}

HRESULT STDMETHODCALLTYPE MemberTypeInfo::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid != IID_IUnknown && iid != IID_ITypeInfo) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  *object = static_cast<ITypeInfo*>(this);
  AddRef();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE MemberTypeInfo::GetTypeAttr(TYPEATTR** attributes) {
  if (!attributes) return E_POINTER;
  *attributes = new (std::nothrow) TYPEATTR{};
  if (!*attributes) return E_OUTOFMEMORY;
  (*attributes)->guid = guidOfKind(m_kind);
  (*attributes)->typekind = TKIND_DISPATCH;
  (*attributes)->memidConstructor = MEMBERID_NIL;
  (*attributes)->memidDestructor = MEMBERID_NIL;
  (*attributes)->cbSizeVft = 7 * sizeof(void*);  // IDispatch's
  (*attributes)->cbAlignment = alignof(void*);
  (*attributes)->wTypeFlags = TYPEFLAG_FDISPATCHABLE;
  return S_OK;
}

void STDMETHODCALLTYPE MemberTypeInfo::ReleaseTypeAttr(TYPEATTR* attributes) {
  delete attributes;
}

HRESULT STDMETHODCALLTYPE MemberTypeInfo::GetNames(MEMBERID id, BSTR* names, UINT maximum, UINT* count) {
  if (!names || !count) return E_POINTER;
  *count = 0;
  return guarded([&] {
    const std::string name = memberName(m_members, m_served, m_context->names(), id);
    if (name.empty()) return TYPE_E_ELEMENTNOTFOUND;
    if (maximum == 0) return S_OK;
    names[0] = solidedge::com::allocateBstr(name).release();
    *count = 1;
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE MemberTypeInfo::GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) {
  const HRESULT result = m_owner->GetIDsOfNames(IID_NULL, names, count, LOCALE_USER_DEFAULT, ids);
  // The same failure has another code in ITypeInfo than in IDispatch; other results pass through,
  // and the ids are left as the adapter filled them.
  return result == DISP_E_UNKNOWNNAME ? TYPE_E_ELEMENTNOTFOUND : result;
}

HRESULT STDMETHODCALLTYPE MemberTypeInfo::GetTypeComp(ITypeComp**) {
  return E_NOTIMPL;
}
// No index is valid here, because the attributes announce zero functions; the same holds for the
// variables and implemented types below.
HRESULT STDMETHODCALLTYPE MemberTypeInfo::GetFuncDesc(UINT, FUNCDESC**) {
  return TYPE_E_ELEMENTNOTFOUND;
}
HRESULT STDMETHODCALLTYPE MemberTypeInfo::GetVarDesc(UINT, VARDESC**) {
  return TYPE_E_ELEMENTNOTFOUND;
}
HRESULT STDMETHODCALLTYPE MemberTypeInfo::GetRefTypeOfImplType(UINT, HREFTYPE*) {
  return TYPE_E_ELEMENTNOTFOUND;
}
HRESULT STDMETHODCALLTYPE MemberTypeInfo::GetImplTypeFlags(UINT, INT*) {
  return TYPE_E_ELEMENTNOTFOUND;
}
// Members are run through the adapter's own IDispatch::Invoke, not through the type information.
HRESULT STDMETHODCALLTYPE MemberTypeInfo::Invoke(PVOID, MEMBERID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                                 UINT*) {
  return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE MemberTypeInfo::GetDocumentation(MEMBERID, BSTR*, BSTR*, DWORD*, BSTR*) {
  return TYPE_E_ELEMENTNOTFOUND;
}
// DLL entries and static addresses belong to modules, and this type presents itself as a dispatch
// interface.
HRESULT STDMETHODCALLTYPE MemberTypeInfo::GetDllEntry(MEMBERID, INVOKEKIND, BSTR*, BSTR*, WORD*) {
  return TYPE_E_BADMODULEKIND;
}
HRESULT STDMETHODCALLTYPE MemberTypeInfo::GetRefTypeInfo(HREFTYPE, ITypeInfo**) {
  return TYPE_E_ELEMENTNOTFOUND;
}
HRESULT STDMETHODCALLTYPE MemberTypeInfo::AddressOfMember(MEMBERID, INVOKEKIND, PVOID*) {
  return TYPE_E_BADMODULEKIND;
}
HRESULT STDMETHODCALLTYPE MemberTypeInfo::CreateInstance(IUnknown*, REFIID, PVOID*) {
  return TYPE_E_BADMODULEKIND;
}
HRESULT STDMETHODCALLTYPE MemberTypeInfo::GetMops(MEMBERID, BSTR* mops) {
  // A null BSTR counts as an empty string, so this succeeds with no marshaling information.
  if (mops) *mops = nullptr;
  return S_OK;
}
HRESULT STDMETHODCALLTYPE MemberTypeInfo::GetContainingTypeLib(ITypeLib**, UINT*) {
  return E_NOTIMPL;
}
// Nothing to free: GetFuncDesc and GetVarDesc do not hand out any description.
void STDMETHODCALLTYPE MemberTypeInfo::ReleaseFuncDesc(FUNCDESC*) {}
void STDMETHODCALLTYPE MemberTypeInfo::ReleaseVarDesc(VARDESC*) {}

}  // namespace edgesim::com
