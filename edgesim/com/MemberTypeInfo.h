#pragma once

#include <memory>
#include <string>

#include <windows.h>

#include <oaidl.h>
#include <wrl/client.h>

#include "edgesim/com/ServerContext.h"
#include "edgesim/objects/MemberTable.h"
#include "solidedge/com/ComServant.h"

namespace edgesim::com {

// The type information of an adapter, as far as clients use it: the name of a member given by number
// (so that its arguments can be named), the names' DISPIDs and, in its attributes, a GUID per object kind
// (so that a client can share what it learnt of one object with the others of its kind). The rest is not
// described.
class MemberTypeInfo : public solidedge::com::ComServant<ITypeInfo> {
 public:
  MemberTypeInfo(IDispatch* owner, std::string kind, const MemberTable* members, DispatchIds served,
                 std::shared_ptr<ServerContext> context);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  // On success the caller has to return the structure through ReleaseTypeAttr.
  HRESULT STDMETHODCALLTYPE GetTypeAttr(TYPEATTR** attributes) override;
  HRESULT STDMETHODCALLTYPE GetTypeComp(ITypeComp** typeComp) override;
  HRESULT STDMETHODCALLTYPE GetFuncDesc(UINT index, FUNCDESC** description) override;
  HRESULT STDMETHODCALLTYPE GetVarDesc(UINT index, VARDESC** description) override;
  // The string placed in names belongs to the caller, who frees it with SysFreeString.
  HRESULT STDMETHODCALLTYPE GetNames(MEMBERID id, BSTR* names, UINT maximum, UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetRefTypeOfImplType(UINT index, HREFTYPE* type) override;
  HRESULT STDMETHODCALLTYPE GetImplTypeFlags(UINT index, INT* flags) override;
  // The first name is a member and the rest are its parameters, as in IDispatch::GetIDsOfNames.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(PVOID instance, MEMBERID id, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;
  HRESULT STDMETHODCALLTYPE GetDocumentation(MEMBERID id, BSTR* name, BSTR* text, DWORD* helpContext,
                                             BSTR* helpFile) override;
  HRESULT STDMETHODCALLTYPE GetDllEntry(MEMBERID id, INVOKEKIND kind, BSTR* dll, BSTR* name,
                                        WORD* ordinal) override;
  HRESULT STDMETHODCALLTYPE GetRefTypeInfo(HREFTYPE type, ITypeInfo** typeInfo) override;
  HRESULT STDMETHODCALLTYPE AddressOfMember(MEMBERID id, INVOKEKIND kind, PVOID* address) override;
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, PVOID* object) override;
  HRESULT STDMETHODCALLTYPE GetMops(MEMBERID id, BSTR* mops) override;
  HRESULT STDMETHODCALLTYPE GetContainingTypeLib(ITypeLib** library, UINT* index) override;
  void STDMETHODCALLTYPE ReleaseTypeAttr(TYPEATTR* attributes) override;
  void STDMETHODCALLTYPE ReleaseFuncDesc(FUNCDESC* description) override;
  void STDMETHODCALLTYPE ReleaseVarDesc(VARDESC* description) override;

 private:
  Microsoft::WRL::ComPtr<IDispatch> m_owner;  // held, since the member table belongs to its object
  std::string m_kind;
  const MemberTable* m_members;
  DispatchIds m_served;
  // Holds the name registry; it must be the owner's context, or ids from one would mean nothing to
  // the other.
  std::shared_ptr<ServerContext> m_context;
};

}  // namespace edgesim::com
