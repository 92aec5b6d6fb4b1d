#include "platform/Text.h"

#include <windows.h>

#include "platform/win32/WideText.h"

// Case mapping of Text.h through Win32, in place of ICU: the invariant locale's one-to-one mappings, and
// the one-to-many upper-case mappings of the Latin letters that LCMapStringEx leaves alone ("ß" -> "SS",
// the "ff"/"fi"/"fl"/"st" ligatures, "ŉ"), as full Unicode case mapping gives them. Folding is the lower
// case of the full upper case, so "Straße" and "STRASSE" compare equal as with ICU's folding.
namespace platform {

namespace {

std::wstring expandedUpper(std::wstring_view text) {
  std::wstring result;
  result.reserve(text.size());
  for (const wchar_t c : text) {
    switch (c) {
      case 0x00DF:
        result += L"SS";
        break;
      case 0xFB00:
        result += L"FF";
        break;
      case 0xFB01:
        result += L"FI";
        break;
      case 0xFB02:
        result += L"FL";
        break;
      case 0xFB03:
        result += L"FFI";
        break;
      case 0xFB04:
        result += L"FFL";
        break;
      case 0xFB05:
      case 0xFB06:
        result += L"ST";
        break;
      case 0x0149:
        result += L"\u02BCN";
        break;
      default:
        result += c;
    }
  }
  return result;
}

std::wstring mappedWide(const std::wstring& wide, DWORD flags) {
  if (wide.empty()) return {};
  const int length = ::LCMapStringEx(LOCALE_NAME_INVARIANT, flags, wide.data(), static_cast<int>(wide.size()),
                                     nullptr, 0, nullptr, nullptr, 0);
  if (length <= 0) return wide;
  std::wstring result(static_cast<std::size_t>(length), L'\0');
  ::LCMapStringEx(LOCALE_NAME_INVARIANT, flags, wide.data(), static_cast<int>(wide.size()), result.data(),
                  length, nullptr, nullptr, 0);
  return result;
}

std::wstring fullUpper(std::string_view text) {
  return expandedUpper(mappedWide(win32::toWide(text), LCMAP_UPPERCASE));
}

}  // namespace

std::string toLower(std::string_view text) {
  return win32::toUtf8(mappedWide(win32::toWide(text), LCMAP_LOWERCASE));
}

std::string toUpper(std::string_view text) {
  return win32::toUtf8(fullUpper(text));
}

std::string foldCase(std::string_view text) {
  return win32::toUtf8(mappedWide(fullUpper(text), LCMAP_LOWERCASE));
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a == b || foldCase(a) == foldCase(b);
}

}  // namespace platform
