#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include <oaidl.h>
#include <wrl/client.h>

#include "solidedge/automation/MemberNames.h"
#include "solidedge/automation/Object.h"
#include "solidedge/com/ComApartment.h"
#include "solidedge/com/VariantConverter.h"

namespace solidedge::com {

// An automation object of another program, reached through its IDispatch. Members given by number are
// invoked by that DISPID; names are looked up through GetIDsOfNames once per object kind (the GUID of the
// object's type information; an object without one is a kind of its own), a member with a name and a number
// by its name where the object knows it, else by its number (MemberNames); get and call are
// both DISPATCH_METHOD | DISPATCH_PROPERTYGET, as a Basic program calls. Named arguments are passed by
// their DISPIDs, by-reference arguments as VT_BYREF | VT_VARIANT and written back. A call that the busy
// application rejects is tried again as the apartment's BusyRetry says.
class ComObject : public Object, public std::enable_shared_from_this<ComObject> {
 public:
  ComObject(std::shared_ptr<ComApartment> apartment, std::shared_ptr<MemberNames> names,
            Microsoft::WRL::ComPtr<IDispatch> dispatch);

  Variant get(const Member& member, Args& args) override;
  void put(const Member& member, const Variant& value, Args& args) override;
  Variant call(const Member& member, Args& args) override;
  std::vector<Variant> items() override;
  std::optional<DispId> dispatchIdOf(const std::string& name) override { return lookUp(name); }

  IDispatch* dispatch() const { return m_dispatch.Get(); }

 private:
  Variant invoke(const Member& member, WORD flags, Args& args, const Variant* value);
  DISPID idOf(const Member& member);
  std::vector<DISPID> idsOf(const std::vector<std::string>& names);
  std::string nameOf(DISPID id);
  std::optional<DISPID> lookUp(const std::string& name);
  const std::string& kind();
  template <class Call>
  HRESULT retryWhileBusy(Call&& call);
  VariantConverter converter() const;

  // First, so that COM is released after the object's interface.
  std::shared_ptr<ComApartment> m_apartment;
  std::shared_ptr<MemberNames> m_names;
  Microsoft::WRL::ComPtr<IDispatch> m_dispatch;
  std::optional<std::string> m_kind;
  std::map<std::string, std::optional<DISPID>> m_ownIds;  // of an object without a kind
  std::map<std::vector<std::string>, std::vector<DISPID>> m_ids;
};

}  // namespace solidedge::com
