#include "solidedge/com/ComFailure.h"

#include <cstdio>

#include "solidedge/com/WideText.h"

namespace solidedge::com {
namespace {

std::wstring formatMessage(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD flags =
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  const DWORD length =
      FormatMessageW(flags, nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length ? std::wstring(buffer, length) : std::wstring();
  LocalFree(buffer);
  return text;
}

std::string trimmed(std::string text) {
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

}  // namespace

std::string systemText(HRESULT code) {
  std::wstring text = formatMessage(static_cast<DWORD>(code));
  // The message tables hold Win32 errors by their own number, not always in HRESULT form.
  if (text.empty() && HRESULT_FACILITY(code) == FACILITY_WIN32)
    text = formatMessage(static_cast<DWORD>(HRESULT_CODE(code)));
  std::string result = trimmed(toUtf8(text));
  if (!result.empty()) return result;
  char fallback[40];
  std::snprintf(fallback, sizeof fallback, "Unknown failure 0x%08lX", static_cast<unsigned long>(code));
  return fallback;
}

Failure failureOf(HRESULT code) {
  return Failure(static_cast<std::int32_t>(code), systemText(code));
}

Failure failureOf(EXCEPINFO& info) {
  if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
  const std::int32_t code = info.scode != 0 ? static_cast<std::int32_t>(info.scode) : info.wCode;
  std::string description = trimmed(toUtf8(info.bstrDescription));
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrHelpFile);
  info = EXCEPINFO{};
  if (description.empty()) description = systemText(code);
  return Failure(code, std::move(description));
}

}  // namespace solidedge::com
