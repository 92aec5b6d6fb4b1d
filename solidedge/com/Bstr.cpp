#include "solidedge/com/Bstr.h"

#include <windows.h>

#include <oleauto.h>

#include <new>

#include "platform/win32/WideText.h"

namespace solidedge::com {

std::string fromBstr(BSTR text) {
  return text ? platform::win32::toUtf8(std::wstring_view(text, SysStringLen(text))) : std::string();
}

OwnedBstr allocateBstr(std::string_view text) {
  const std::wstring wide = platform::win32::toWide(text);
  OwnedBstr result(SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size())));
  if (!result.get()) throw std::bad_alloc();
  return result;
}

}  // namespace solidedge::com
