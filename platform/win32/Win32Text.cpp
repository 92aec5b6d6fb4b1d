#include "platform/Text.h"

#include <windows.h>

#include "platform/win32/WideText.h"

// Case mapping of Text.h through Win32, in place of ICU: the invariant locale's mappings, and comparison
// without regard to case as the file system compares names (CompareStringOrdinal). Folding is upper case,
// the mapping that ordinal comparison ignoring case applies, so folded keys agree with that comparison.
namespace platform {

namespace {

std::string mapped(std::string_view text, DWORD flags) {
  const std::wstring wide = win32::toWide(text);
  if (wide.empty()) return {};
  const int length = ::LCMapStringEx(LOCALE_NAME_INVARIANT, flags, wide.data(), static_cast<int>(wide.size()),
                                     nullptr, 0, nullptr, nullptr, 0);
  if (length <= 0) return std::string(text);
  std::wstring result(static_cast<std::size_t>(length), L'\0');
  ::LCMapStringEx(LOCALE_NAME_INVARIANT, flags, wide.data(), static_cast<int>(wide.size()), result.data(),
                  length, nullptr, nullptr, 0);
  return win32::toUtf8(result);
}

}  // namespace

std::string toLower(std::string_view text) {
  return mapped(text, LCMAP_LOWERCASE);
}

std::string toUpper(std::string_view text) {
  return mapped(text, LCMAP_UPPERCASE);
}

std::string foldCase(std::string_view text) {
  return mapped(text, LCMAP_UPPERCASE);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a == b) return true;
  const std::wstring wideA = win32::toWide(a);
  const std::wstring wideB = win32::toWide(b);
  return ::CompareStringOrdinal(wideA.data(), static_cast<int>(wideA.size()), wideB.data(),
                                static_cast<int>(wideB.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace platform
