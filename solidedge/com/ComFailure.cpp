#include "solidedge/com/ComFailure.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/win32/Win32Error.h"
#include "solidedge/com/Bstr.h"

namespace solidedge::com {
namespace {

std::string trimmed(std::string text) {
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

}  // namespace

// The message tables hold Win32 errors by their own number, not in HRESULT form. A code without text is
// shown as HRESULTs are written, in hex.
std::string systemText(HRESULT code) {
  const bool isWin32 = HRESULT_FACILITY(code) == FACILITY_WIN32;
  std::optional<std::string> text =
      platform::win32::systemMessageIfAny(isWin32 ? HRESULT_CODE(code) : static_cast<DWORD>(code));
  if (text) return *text;
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(static_cast<std::uint32_t>(code)));
  return std::string("error ") + hex;
}

Failure failureOf(HRESULT code) {
  return Failure(static_cast<std::int32_t>(code), systemText(code));
}

Failure failureOf(EXCEPINFO& info) {
  if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
  const std::int32_t code = info.scode != 0 ? static_cast<std::int32_t>(info.scode) : info.wCode;
  // The texts the callee filled in are the caller's to free.
  const OwnedBstr given(info.bstrDescription);
  const OwnedBstr source(info.bstrSource);
  const OwnedBstr helpFile(info.bstrHelpFile);
  info = EXCEPINFO{};
  std::string description = trimmed(fromBstr(given.get()));
  if (description.empty()) description = systemText(code);
  return Failure(code, std::move(description));
}

}  // namespace solidedge::com
