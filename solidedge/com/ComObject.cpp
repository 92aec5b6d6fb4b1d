#include "solidedge/com/ComObject.h"

#include <thread>

#include "platform/win32/WideText.h"
#include "solidedge/com/Bstr.h"
#include "solidedge/com/ComFailure.h"
#include "solidedge/com/OwnedVariant.h"

namespace solidedge::com {

using Microsoft::WRL::ComPtr;

namespace {

constexpr WORD getOrCall = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

void check(HRESULT result) {
  if (FAILED(result)) throw failureOf(result);
}

// The VARIANTs of one call: DISPPARAMS wants named arguments first and positional ones in reverse; a
// by-reference argument's slot points to its value, which receives what the callee writes. As a Basic
// variable, a by-reference argument holding a truth value or a number goes as a reference of that type
// (VT_BYREF | VT_BOOL for a typed [out] boolean), one holding anything else as VT_BYREF | VT_VARIANT.
class CallArguments {
 public:
  CallArguments(const VariantConverter& converter, const Args& args, const Variant* putValue)
      : m_slots(args.count() + (putValue ? 1 : 0)), m_values(args.positional().size()) {
    std::size_t slot = 0;
    if (putValue) converter.toVARIANT(*putValue, *m_slots[slot++].get());
    for (const NamedArg& named : args.named())
      converter.toVARIANT(named.value, *m_slots[slot++].get());
    const std::vector<Variant>& positional = args.positional();
    for (std::size_t index = positional.size(); index-- > 0;) {
      VARIANT& target = *m_slots[slot++].get();
      if (!args.isByRef(index)) {
        converter.toVARIANT(positional[index], target);
        continue;
      }
      VARIANT& value = *m_values[index].get();
      converter.toVARIANT(positional[index], value);
      switch (V_VT(&value)) {
        case VT_BOOL:
          V_BOOLREF(&target) = &V_BOOL(&value);
          break;
        case VT_I4:
          V_I4REF(&target) = &V_I4(&value);
          break;
        case VT_R8:
          V_R8REF(&target) = &V_R8(&value);
          break;
        default:
          V_VT(&target) = VT_BYREF | VT_VARIANT;
          V_VARIANTREF(&target) = &value;
          continue;
      }
      V_VT(&target) = static_cast<VARTYPE>(VT_BYREF | V_VT(&value));
    }
    m_array.reserve(m_slots.size());
    for (OwnedVariant& owned : m_slots)
      m_array.push_back(owned.value());
  }
  ~CallArguments() {
    // The copies in m_array share what m_slots owns; by-reference slots own nothing.
    for (OwnedVariant& owned : m_slots) {
      if (V_VT(owned.get()) & VT_BYREF) V_VT(owned.get()) = VT_EMPTY;
    }
  }
  CallArguments(const CallArguments&) = delete;
  CallArguments& operator=(const CallArguments&) = delete;

  VARIANT* data() { return m_array.empty() ? nullptr : m_array.data(); }
  UINT count() const { return static_cast<UINT>(m_array.size()); }
  const VARIANT& byRefValue(std::size_t index) { return m_values[index].value(); }

 private:
  std::vector<OwnedVariant> m_slots;
  std::vector<OwnedVariant> m_values;
  // Plain copies of the slots in one contiguous block, as DISPPARAMS needs them. They are not
  // cleared themselves, since that would free the slots' strings and interfaces a second time.
  std::vector<VARIANT> m_array;
};

}  // namespace

ComObject::ComObject(std::shared_ptr<ComApartment> apartment, std::shared_ptr<MemberNames> names,
                     ComPtr<IDispatch> dispatch)
    : m_apartment(std::move(apartment)), m_names(std::move(names)), m_dispatch(std::move(dispatch)) {}

Variant ComObject::get(const Member& member, Args& args) {
  return invoke(member, getOrCall, args, nullptr);
}

Variant ComObject::call(const Member& member, Args& args) {
  return invoke(member, getOrCall, args, nullptr);
}

// An object goes in by reference, as Basic's Set does; a server that has no by-reference put for the member
// takes it as a value, as the Windows script hosts find.
void ComObject::put(const Member& member, const Variant& value, Args& args) {
  if (!value.isObject()) {
    invoke(member, DISPATCH_PROPERTYPUT, args, &value);
    return;
  }
  try {
    invoke(member, DISPATCH_PROPERTYPUTREF, args, &value);
  } catch (const Failure& failure) {
    if (failure.code() != static_cast<std::int32_t>(E_NOTIMPL) && failure.code() != codes::memberNotFound)
      throw;
    invoke(member, DISPATCH_PROPERTYPUT, args, &value);
  }
}

std::vector<Variant> ComObject::items() {
  OwnedVariant result;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  EXCEPINFO info{};
  const HRESULT invoked = retryWhileBusy([&] {
    result.clear();
    return m_dispatch->Invoke(DISPID_NEWENUM, IID_NULL, LOCALE_USER_DEFAULT, getOrCall, &none, result.get(),
                              &info, nullptr);
  });
  if (invoked == DISP_E_EXCEPTION) throw failureOf(info);
  check(invoked);
  const VARIANT& value = result.value();
  // Both types hold a pointer that can be read as IUnknown, and the enumerator interface is asked
  // for below. Any other result counts as having no enumerator.
  IUnknown* unknown = V_VT(&value) == VT_UNKNOWN || V_VT(&value) == VT_DISPATCH ? V_UNKNOWN(&value) : nullptr;
  if (!unknown) throw Failure(codes::typeMismatch, "The object gives no enumerator");
  ComPtr<IEnumVARIANT> enumerator;
  check(unknown->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(enumerator.GetAddressOf())));

  const VariantConverter convert = converter();
  std::vector<Variant> items;
  constexpr ULONG batch = 64;
  while (true) {
    OwnedVariant fetched[batch];
    VARIANT array[batch];
    for (VARIANT& slot : array)
      VariantInit(&slot);
    ULONG count = 0;
    const HRESULT next = retryWhileBusy([&] { return enumerator->Next(batch, array, &count); });
    // Ownership is taken before the result is checked, so elements delivered along with a failure
    // are still released.
    for (ULONG index = 0; index < count; ++index)
      *fetched[index].get() = array[index];  // owned from here on
    check(next);
    for (ULONG index = 0; index < count; ++index)
      items.push_back(convert.toVariant(fetched[index].value()));
    // A short batch ends the enumeration: 130 elements arrive as 64, 64 and 2. With exactly 64, a
    // second round fetches none and ends it.
    if (next == S_FALSE || count < batch) return items;
  }
}

Variant ComObject::invoke(const Member& member, WORD flags, Args& args, const Variant* value) {
  std::vector<DISPID> ids{idOf(member)};
  if (!args.named().empty()) {
    // Argument names are the member's: GetIDsOfNames takes them together with the member's own name.
    std::vector<std::string> names{member.isId() ? nameOf(member.id()) : member.name()};
    for (const NamedArg& named : args.named())
      names.push_back(named.name);
    std::vector<DISPID> named = idsOf(names);
    named.front() = ids.front();
    ids = std::move(named);
  }
  if (value) ids.insert(ids.begin() + 1, DISPID_PROPERTYPUT);

  const VariantConverter convert = converter();
  CallArguments arguments(convert, args, value);
  DISPPARAMS parameters{arguments.data(), ids.size() > 1 ? ids.data() + 1 : nullptr, arguments.count(),
                        static_cast<UINT>(ids.size() - 1)};
  OwnedVariant result;
  EXCEPINFO info{};
  UINT argumentError = 0;
  const bool isPut = value != nullptr;
  const HRESULT invoked = retryWhileBusy([&] {
    result.clear();
    return m_dispatch->Invoke(ids.front(), IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters,
                              isPut ? nullptr : result.get(), &info, &argumentError);
  });
  if (invoked == DISP_E_EXCEPTION) throw failureOf(info);
  check(invoked);
  for (std::size_t index = 0; index < args.positional().size(); ++index) {
    if (args.isByRef(index)) args.setResult(index, convert.toVariant(arguments.byRefValue(index)));
  }
  return convert.toVariant(result.value());
}

DISPID ComObject::idOf(const Member& member) {
  if (member.isId()) return member.id();
  const auto lookUpHere = [this](const std::string& name) { return lookUp(name); };
  if (!kind().empty()) return m_names->idToInvoke(kind(), member, lookUpHere);
  // No kind to share it with: kept for this object alone.
  auto known = m_ownIds.find(member.name());
  if (known == m_ownIds.end()) known = m_ownIds.emplace(member.name(), lookUp(member.name())).first;
  if (known->second) return *known->second;
  if (member.hasId()) return member.id();
  throw Failure(codes::unknownName, systemText(DISP_E_UNKNOWNNAME) + ": " + member.name());
}

std::optional<DISPID> ComObject::lookUp(const std::string& name) {
  std::wstring wide = platform::win32::toWide(name);
  LPOLESTR pointer = wide.data();
  DISPID id = DISPID_UNKNOWN;
  const HRESULT found = retryWhileBusy(
      [&] { return m_dispatch->GetIDsOfNames(IID_NULL, &pointer, 1, LOCALE_USER_DEFAULT, &id); });
  if (found == DISP_E_UNKNOWNNAME || found == DISP_E_MEMBERNOTFOUND) return std::nullopt;
  check(found);
  return id;
}

// The GUID of the object's type information, in text; empty when it gives none (or GUID_NULL).
const std::string& ComObject::kind() {
  if (m_kind) return *m_kind;
  m_kind.emplace();
  ComPtr<ITypeInfo> typeInfo;
  const HRESULT given = retryWhileBusy(
      [&] { return m_dispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, typeInfo.ReleaseAndGetAddressOf()); });
  TYPEATTR* attributes = nullptr;
  if (FAILED(given) || !typeInfo || FAILED(typeInfo->GetTypeAttr(&attributes)) || !attributes) return *m_kind;
  if (attributes->guid != GUID_NULL) {
    wchar_t text[40] = {};
    if (StringFromGUID2(attributes->guid, text, 40) > 0)
      m_kind = platform::win32::toUtf8(std::wstring_view(text));
  }
  typeInfo->ReleaseTypeAttr(attributes);
  return *m_kind;
}

std::vector<DISPID> ComObject::idsOf(const std::vector<std::string>& names) {
  // The key is the whole name list, so a member alone and the same member with named arguments are
  // separate entries. Failed lookups throw before anything is stored.
  auto known = m_ids.find(names);
  if (known != m_ids.end()) return known->second;
  std::vector<std::wstring> wide;
  for (const std::string& name : names)
    wide.push_back(platform::win32::toWide(name));
  // Pointers are taken only once all the strings are in place, because a growing vector could move
  // them.
  std::vector<LPOLESTR> pointers;
  for (std::wstring& name : wide)
    pointers.push_back(name.data());
  // Presetting the ids lets the error below list just the names that the server did not recognise.
  std::vector<DISPID> ids(names.size(), DISPID_UNKNOWN);
  const HRESULT found = retryWhileBusy([&] {
    return m_dispatch->GetIDsOfNames(IID_NULL, pointers.data(), static_cast<UINT>(pointers.size()),
                                     LOCALE_USER_DEFAULT, ids.data());
  });
  if (found == DISP_E_UNKNOWNNAME) {
    std::string unknown;
    for (std::size_t index = 0; index < names.size(); ++index) {
      if (ids[index] == DISPID_UNKNOWN) unknown += (unknown.empty() ? "" : ", ") + names[index];
    }
    throw Failure(static_cast<std::int32_t>(found), systemText(found) + ": " + unknown);
  }
  check(found);
  m_ids.emplace(names, ids);
  return ids;
}

// Named arguments are named together with their member, so a member given by number needs its name: the
// object's type information has it.
std::string ComObject::nameOf(DISPID id) {
  ComPtr<ITypeInfo> typeInfo;
  check(retryWhileBusy(
      [&] { return m_dispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, typeInfo.ReleaseAndGetAddressOf()); }));
  if (!typeInfo) throw failureOf(DISP_E_UNKNOWNNAME);
  OwnedBstr name;
  UINT count = 0;
  check(retryWhileBusy([&] { return typeInfo->GetNames(id, name.receive(), 1, &count); }));
  std::string text = fromBstr(name.get());
  if (count == 0 || text.empty()) throw failureOf(DISP_E_MEMBERNOTFOUND);
  return text;
}

// COM's message filter retries calls rejected with SERVERCALL_RETRYLATER; a call that still comes back
// rejected (the limit reached, or a COM that leaves rejections to the caller, as Wine's does) is retried
// here under the same limit, counted from the first try.
template <class Call>
HRESULT ComObject::retryWhileBusy(Call&& call) {
  const auto begin = std::chrono::steady_clock::now();
  while (true) {
    const HRESULT result = call();
    if (result != RPC_E_CALL_REJECTED && result != RPC_E_SERVERCALL_RETRYLATER) return result;
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
    const auto pause = m_apartment->busyRetry().pauseAfter(elapsed);
    // The limit is tested only after a rejection, so the last try can start slightly past it. With
    // 60 s and 100 ms, a rejection at 59.95 s still leads to one more try at about 60.05 s.
    if (!pause) return RPC_E_CALL_REJECTED;
    std::this_thread::sleep_for(*pause);
  }
}

VariantConverter ComObject::converter() const {
  std::shared_ptr<ComApartment> apartment = m_apartment;
  std::shared_ptr<MemberNames> names = m_names;
  return VariantConverter(
      [apartment, names](IDispatch* dispatch) -> ObjectRef {
        return std::make_shared<ComObject>(apartment, names, ComPtr<IDispatch>(dispatch));
      },
      [](const ObjectRef& object) -> IDispatch* {
        auto* comObject = dynamic_cast<ComObject*>(object.get());
        if (!comObject)
          throw Failure(codes::typeMismatch, "Only objects of the application can be passed to it");
        comObject->dispatch()->AddRef();
        return comObject->dispatch();
      });
}

}  // namespace solidedge::com
