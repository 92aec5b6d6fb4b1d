#include "edgesim/com/DispatchAdapter.h"

#include <utility>
#include <vector>

#include "edgesim/com/CallBoundary.h"
#include "edgesim/com/MemberTypeInfo.h"
#include "edgesim/com/VariantEnumerator.h"
#include "edgesim/objects/SimObject.h"
#include "platform/win32/WideText.h"
#include "solidedge/com/Bstr.h"
#include "solidedge/com/OwnedVariant.h"

namespace edgesim::com {

using solidedge::Failure;
using solidedge::Variant;
using solidedge::com::OwnedBstr;
using solidedge::com::OwnedVariant;
using solidedge::com::VariantConverter;

namespace {

// Answers QueryInterface only inside this process: it tells EdgeSim's own objects among arguments.
constexpr IID adapterIid = {0x6b3f2a10, 0x5c1d, 0x4e8a, {0x9f, 0x21, 0x3d, 0x7e, 0x44, 0x90, 0xa1, 0x5c}};

// The VARTYPE of a typed parameter as a source writes its type; VT_EMPTY for VARIANT and kinds of objects.
VARTYPE typeOf(const std::string& type) {
  if (type == "bool") return VT_BOOL;
  if (type == "int") return VT_I4;
  if (type == "double") return VT_R8;
  if (type == "BSTR") return VT_BSTR;
  return VT_EMPTY;
}

bool isMissing(const VARIANT& given) {
  return V_VT(&given) == VT_ERROR && V_ERROR(&given) == DISP_E_PARAMNOTFOUND;
}

// What standard dispatch checks before a call reaches the member, for a documented signature: a required
// parameter left out (or given as missing) is DISP_E_PARAMNOTOPTIONAL; a typed [out] parameter given as
// anything but a reference of its own type (a by-reference VARIANT included) is DISP_E_TYPEMISMATCH, with
// the argument's index in rgvarg.
HRESULT checkSignature(const DocumentedMember& documented, const DISPPARAMS& parameters,
                       const NameRegistry& names, UINT* argumentError) {
  const UINT namedCount = parameters.cNamedArgs;
  const UINT positionalCount = parameters.cArgs - namedCount;
  const std::vector<DocumentedParameter> signature = documented.parameters();
  for (std::size_t place = 0; place < signature.size(); ++place) {
    const DocumentedParameter& parameter = signature[place];
    const VARIANT* given = nullptr;
    UINT index = 0;
    if (place < positionalCount) {
      index = parameters.cArgs - 1 - static_cast<UINT>(place);
      given = &parameters.rgvarg[index];
    }
    for (UINT named = 0; named < namedCount && !given; ++named) {
      const std::string* name = names.nameOf(parameters.rgdispidNamedArgs[named]);
      if (name && solidedge::Member(*name).is(parameter.name)) {
        index = named;
        given = &parameters.rgvarg[named];
      }
    }
    if (!given || isMissing(*given)) {
      if (parameter.optional) continue;
      if (argumentError) *argumentError = index;
      return DISP_E_PARAMNOTOPTIONAL;
    }
    const VARTYPE type = typeOf(parameter.type);
    if (parameter.out && type != VT_EMPTY && V_VT(given) != (VT_BYREF | type)) {
      if (argumentError) *argumentError = index;
      return DISP_E_TYPEMISMATCH;
    }
  }
  return S_OK;
}

// A by-reference argument of a given type receives the value in that type.
void writeBack(VARIANT& slot, const Variant& value, const VariantConverter& converter) {
  if (V_VT(&slot) == (VT_BYREF | VT_VARIANT)) {
    OwnedVariant converted;
    converter.toVARIANT(value, *converted.get());
    VARIANT* target = V_VARIANTREF(&slot);
    VariantClear(target);
    *target = converted.release();
    return;
  }
  const VARTYPE type = V_VT(&slot) & ~VT_BYREF;
  OwnedVariant given;
  converter.toVARIANT(value, *given.get());
  OwnedVariant typed;
  if (FAILED(VariantChangeType(typed.get(), given.get(), 0, type)))
    throw Failure(solidedge::codes::typeMismatch, "Type mismatch");
  switch (type) {
    case VT_BOOL:
      *V_BOOLREF(&slot) = V_BOOL(typed.get());
      return;
    case VT_I2:
      *V_I2REF(&slot) = V_I2(typed.get());
      return;
    case VT_I4:
      *V_I4REF(&slot) = V_I4(typed.get());
      return;
    case VT_R4:
      *V_R4REF(&slot) = V_R4(typed.get());
      return;
    case VT_R8:
      *V_R8REF(&slot) = V_R8(typed.get());
      return;
    case VT_DATE:
      *V_DATEREF(&slot) = V_DATE(typed.get());
      return;
    case VT_BSTR: {
      VARIANT handed = typed.release();
      const OwnedBstr previous(std::exchange(*V_BSTRREF(&slot), V_BSTR(&handed)));
      return;
    }
    default:
      throw Failure(solidedge::codes::typeMismatch, "Type mismatch");
  }
}

}  // namespace

std::string memberName(const MemberTable* members, DispatchIds served, const NameRegistry& names, DISPID id) {
  if (const std::string* name = names.nameOf(id)) return *name;
  if (!members) return {};
  const MemberTable::Entry* entry = members->find(solidedge::Member(id), served);
  return entry && !entry->names.empty() ? entry->names.front() : std::string();
}

DispatchAdapter::DispatchAdapter(solidedge::ObjectRef object, std::shared_ptr<ServerContext> context)
    : m_object(std::move(object)), m_context(std::move(context)) {
  const auto* simObject = dynamic_cast<const SimObject*>(m_object.get());
  m_kind = simObject ? simObject->kind() : "EdgeSim";
  m_members = simObject ? &simObject->memberTable() : nullptr;
  m_served = simObject ? simObject->dispatchIds() : DispatchIds::Standard;
}

// The result is borrowed: the reference gained by QueryInterface is dropped at once, so it is
// valid only as long as the caller keeps the object. The cast relies on adapterIid being private
// to this class.
DispatchAdapter* DispatchAdapter::of(IUnknown* unknown) {
  IDispatch* own = nullptr;
  if (!unknown || FAILED(unknown->QueryInterface(adapterIid, reinterpret_cast<void**>(&own)))) return nullptr;
  own->Release();  // the caller holds the object
  return static_cast<DispatchAdapter*>(own);
}

// Incoming objects are unwrapped, and one without an adapter of this server is a type mismatch.
// Outgoing ones get a new adapter on each conversion, except the application: that reuses the
// adapter in the context, with a reference added, so that clients see one COM identity for it. The
// outgoing callback keeps the context alive by holding its shared_ptr.
VariantConverter DispatchAdapter::converter(const std::shared_ptr<ServerContext>& context) {
  return VariantConverter(
      [](IDispatch* dispatch) -> solidedge::ObjectRef {
        DispatchAdapter* adapter = of(dispatch);
        if (!adapter) throw Failure(solidedge::codes::typeMismatch, "EdgeSim takes only its own objects");
        return adapter->object();
      },
      [context](const solidedge::ObjectRef& object) -> IDispatch* {
        IDispatch* application = context->applicationDispatch();
        if (application && object == of(application)->object()) {
          application->AddRef();
          return application;
        }
        return new DispatchAdapter(object, context);
      });
}

HRESULT STDMETHODCALLTYPE DispatchAdapter::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  // Both base interfaces derive from IUnknown, so IUnknown must go through the same base each
  // time; COM compares those pointers to decide whether two interfaces belong to one object.
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == adapterIid) {
    *object = static_cast<IDispatch*>(this);
  } else if (iid == IID_IExternalConnection) {
    *object = static_cast<IExternalConnection*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE DispatchAdapter::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 1;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE DispatchAdapter::GetTypeInfo(UINT index, LCID, ITypeInfo** typeInfo) {
  if (!typeInfo) return E_POINTER;
  *typeInfo = nullptr;
  if (index != 0) return DISP_E_BADINDEX;
  return guarded([&] {
    *typeInfo = new MemberTypeInfo(this, m_kind, m_members, m_served, m_context);
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE DispatchAdapter::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                                         DISPID* ids) {
  if (!names || !ids) return E_POINTER;
  if (count == 0) return S_OK;
  return guarded([&] {
    const std::string member = platform::win32::toUtf8(std::wstring_view(names[0]));
    const auto* simObject = dynamic_cast<const SimObject*>(m_object.get());
    std::optional<solidedge::DispId> served =
        simObject ? simObject->idOfName(member)
                  : std::optional<solidedge::DispId>(m_context->names().idOf(member));
    const bool known = served.has_value();
    ids[0] = known ? *served : DISPID_UNKNOWN;
    for (UINT index = 1; index < count; ++index)
      ids[index] = m_context->names().idOf(platform::win32::toUtf8(std::wstring_view(names[index])));
    return known ? S_OK : DISP_E_UNKNOWNNAME;
  });
}

const DocumentedMember* DispatchAdapter::documentedOf(const solidedge::Member& member) const {
  const MemberTable::Entry* entry = m_members ? m_members->find(member, m_served) : nullptr;
  return entry && !entry->names.empty() ? findDocumented(m_kind, entry->names.front()) : nullptr;
}

// An id missing from the registry was not obtained through a name, so it is passed on as a number,
// such as a DISPID a client has built in.
solidedge::Member DispatchAdapter::memberOf(DISPID id) const {
  if (const std::string* name = m_context->names().nameOf(id)) return solidedge::Member(*name);
  return solidedge::Member(static_cast<solidedge::DispId>(id));
}

HRESULT STDMETHODCALLTYPE DispatchAdapter::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters,
                                                  VARIANT* result, EXCEPINFO* exception,
                                                  UINT* argumentError) {
  if (!parameters) return E_POINTER;
  const InvokeReport report{exception};
  return guarded(report, [&] {
    if (rejectsWhileBusy(id)) return RPC_E_CALL_REJECTED;
    // What follows a call follows a failed one too.
    const HRESULT answer =
        guarded(report, [&] { return serve(id, flags, *parameters, result, argumentError); });
    m_context->afterCall();
    return answer;
  });
}

// Busy rules only fail (they open no dialog), so what check gives is always false; a rule that fails
// rejects the call.
bool DispatchAdapter::rejectsWhileBusy(DISPID id) const {
  try {
    const solidedge::Member member = memberOf(id);
    static_cast<void>(m_context->busy().check(m_kind, member, false,
                                              m_members ? m_members->find(member, m_served) : nullptr));
    return false;
  } catch (const Failure&) {
    return true;
  }
}

HRESULT DispatchAdapter::serve(DISPID id, WORD flags, DISPPARAMS& parameters, VARIANT* result,
                               UINT* argumentError) {
  const VariantConverter convert = converter(m_context);
  if (result) VariantInit(result);
  if (id == DISPID_NEWENUM) {
    std::vector<Variant> items = m_object->items();
    if (!result) return S_OK;
    V_UNKNOWN(result) = new VariantEnumerator(std::move(items), m_context);
    V_VT(result) = VT_UNKNOWN;
    return S_OK;
  }

  const UINT namedCount = parameters.cNamedArgs;
  const UINT positionalCount = parameters.cArgs - namedCount;
  solidedge::Args args;
  const Variant* putValue = nullptr;
  Variant value;
  for (UINT index = 0; index < positionalCount; ++index) {
    const VARIANT& given = parameters.rgvarg[parameters.cArgs - 1 - index];
    if (V_VT(&given) & VT_BYREF) args.markByRef(index);
    args.positional().push_back(convert.toVariant(given));
  }
  for (UINT index = 0; index < namedCount; ++index) {
    const DISPID parameter = parameters.rgdispidNamedArgs[index];
    const VARIANT& given = parameters.rgvarg[index];
    if (parameter == DISPID_PROPERTYPUT) {
      value = convert.toVariant(given);
      putValue = &value;
      continue;
    }
    const std::string* name = m_context->names().nameOf(parameter);
    if (!name) {
      if (argumentError) *argumentError = index;
      return DISP_E_PARAMNOTFOUND;
    }
    args.named().push_back(solidedge::NamedArg{*name, convert.toVariant(given)});
  }

  const solidedge::Member member = memberOf(id);
  if (const DocumentedMember* documented = documentedOf(member); documented && (flags & DISPATCH_METHOD)) {
    const HRESULT checked = checkSignature(*documented, parameters, m_context->names(), argumentError);
    if (FAILED(checked)) return checked;
  }
  Variant answer;
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
    if (!putValue) return DISP_E_PARAMNOTFOUND;
    m_object->put(member, *putValue, args);
  } else if (flags & DISPATCH_METHOD) {
    answer = m_object->call(member, args);
  } else {
    answer = m_object->get(member, args);
  }
  for (UINT index = 0; index < positionalCount; ++index) {
    if (args.isByRef(index))
      writeBack(parameters.rgvarg[parameters.cArgs - 1 - index], args.positional()[index], convert);
  }
  if (!result) return S_OK;
  OwnedVariant converted;  // so that a conversion that fails half way leaves the result empty
  convert.toVARIANT(answer, *converted.get());
  *result = converted.release();
  return S_OK;
}

DWORD STDMETHODCALLTYPE DispatchAdapter::AddConnection(DWORD type, DWORD) {
  // Only an adapter's first strong connection is reported to the context, and only the loss of its
  // last one below. Two connections to one object thus count as one, and a release at zero changes
  // nothing.
  if ((type & EXTCONN_STRONG) && m_strongConnections++ == 0) m_context->connectionAdded();
  return m_strongConnections;
}

DWORD STDMETHODCALLTYPE DispatchAdapter::ReleaseConnection(DWORD type, DWORD, BOOL) {
  if ((type & EXTCONN_STRONG) && m_strongConnections > 0 && --m_strongConnections == 0)
    m_context->connectionReleased();
  return m_strongConnections;
}

}  // namespace edgesim::com
