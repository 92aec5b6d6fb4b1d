#pragma once

#include <memory>
#include <string>

#include <windows.h>

#include <oaidl.h>
#include <objidl.h>

#include "edgesim/DocumentedMembers.h"
#include "edgesim/com/ServerContext.h"
#include "edgesim/objects/MemberTable.h"
#include "solidedge/automation/Object.h"
#include "solidedge/com/ComServant.h"
#include "solidedge/com/VariantConverter.h"

namespace edgesim::com {

// One EdgeSim automation object served through IDispatch. A member name has the dispatch id the object's
// member table serves it under (an object without a table, the user commands, takes any name, with an id of
// the name registry); DISPIDs reach the object as numbers, registry ids as names, named arguments by their
// names, by-reference arguments are written back,
// DISPID_NEWENUM gives an IEnumVARIANT over its items. A Failure is answered as DISP_E_EXCEPTION with
// its code and description; a call that a busy rule matches with RPC_E_CALL_REJECTED. A method call is
// checked against the member's documented signature first, as standard dispatch checks it. Counts the
// client's strong connections (IExternalConnection) for the server's end.
class DispatchAdapter : public solidedge::com::ComServant<IDispatch, IExternalConnection> {
 public:
  DispatchAdapter(solidedge::ObjectRef object, std::shared_ptr<ServerContext> context);

  // The adapter behind an IDispatch of this server, else nullptr.
  static DispatchAdapter* of(IUnknown* unknown);
  // How values cross for this server: its objects go out as adapters, and come back as themselves.
  static solidedge::com::VariantConverter converter(const std::shared_ptr<ServerContext>& context);

  const solidedge::ObjectRef& object() const { return m_object; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

  DWORD STDMETHODCALLTYPE AddConnection(DWORD type, DWORD reserved) override;
  DWORD STDMETHODCALLTYPE ReleaseConnection(DWORD type, DWORD reserved, BOOL lastReleaseCloses) override;

 private:
  solidedge::Member memberOf(DISPID id) const;
  bool rejectsWhileBusy(DISPID id) const;
  const DocumentedMember* documentedOf(const solidedge::Member& member) const;
  HRESULT serve(DISPID id, WORD flags, DISPPARAMS& parameters, VARIANT* result, UINT* argumentError);

  solidedge::ObjectRef m_object;
  std::shared_ptr<ServerContext> m_context;
  std::string m_kind;
  const MemberTable* m_members;  // of m_object; nullptr for an object without a table
  DispatchIds m_served = DispatchIds::Standard;
  DWORD m_strongConnections = 0;
};

// The names of an adapter's members, for clients that name the arguments of a member given by number.
std::string memberName(const MemberTable* members, DispatchIds served, const NameRegistry& names, DISPID id);

}  // namespace edgesim::com
