#include "solidedge/com/ComHost.h"

#include <windows.h>

#include <oleauto.h>
#include <wrl/client.h>

#include "platform/win32/WideText.h"
#include "solidedge/com/ComFailure.h"
#include "solidedge/com/ComObject.h"

namespace solidedge::com {

using Microsoft::WRL::ComPtr;

namespace {

void check(HRESULT result) {
  if (FAILED(result)) throw failureOf(result);
}

CLSID classOf(std::string_view progId) {
  CLSID id{};
  check(CLSIDFromProgID(platform::win32::toWide(progId).c_str(), &id));
  return id;
}

}  // namespace

ComHost::ComHost(std::shared_ptr<ComApartment> apartment) : m_apartment(std::move(apartment)) {}

ObjectRef ComHost::attach(std::string_view progId) {
  const CLSID id = classOf(progId);
  ComPtr<IUnknown> running;
  check(GetActiveObject(id, nullptr, running.GetAddressOf()));
  ComPtr<IDispatch> dispatch;
  check(running.As(&dispatch));
  return std::make_shared<ComObject>(m_apartment, std::move(dispatch));
}

ObjectRef ComHost::start(std::string_view progId) {
  const CLSID id = classOf(progId);
  ComPtr<IDispatch> dispatch;
  check(CoCreateInstance(id, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                         reinterpret_cast<void**>(dispatch.GetAddressOf())));
  return std::make_shared<ComObject>(m_apartment, std::move(dispatch));
}

}  // namespace solidedge::com
