/*
 * Converts text between UTF-8 and UTF-16 by calling the Windows function twice, first for the
 * length and then for the characters. Sizes are passed explicitly, so embedded null characters
 * survive and no terminator is counted.
 */
#include "solidedge/com/WideText.h"

#include <oleauto.h>
#include <windows.h>

#include <new>

namespace solidedge::com {

std::wstring toWide(std::string_view text) {
  // The Windows function rejects a size of 0, so empty text is answered here.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string toUtf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

// A plain wchar_t* also selects this overload, but SysStringLen reads the length stored before a
// real BSTR.
std::string toUtf8(BSTR text) {
  return text ? toUtf8(std::wstring_view(text, SysStringLen(text))) : std::string();
}

BSTR allocateBstr(std::string_view text) {
  const std::wstring wide = toWide(text);
  BSTR result = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  if (!result) throw std::bad_alloc();
  return result;
}

}  // namespace solidedge::com
