#include "platform/Text.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>

// Case mapping through ICU; the Windows build maps case through Win32 instead (win32/Win32Text.cpp).
namespace platform {

namespace {

std::string toUtf8(const icu::UnicodeString& text) {
  std::string result;
  text.toUTF8String(result);
  return result;
}

icu::UnicodeString fromUtf8(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char asciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// ICU's root-locale mappings and default folding take ASCII to ASCII exactly as these do.
std::string mappedAscii(std::string_view text, char (*map)(char)) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), map);
  return result;
}

}  // namespace

std::string toLower(std::string_view text) {
  if (isAscii(text)) return mappedAscii(text, asciiLower);
  return toUtf8(fromUtf8(text).toLower(icu::Locale::getRoot()));
}

std::string toUpper(std::string_view text) {
  if (isAscii(text)) return mappedAscii(text, asciiUpper);
  return toUtf8(fromUtf8(text).toUpper(icu::Locale::getRoot()));
}

std::string foldCase(std::string_view text) {
  if (isAscii(text)) return mappedAscii(text, asciiLower);
  return toUtf8(fromUtf8(text).foldCase(U_FOLD_CASE_DEFAULT));
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a == b) return true;
  if (isAscii(a) && isAscii(b)) {
    // Default case folding maps ASCII to ASCII lower case, so this is exact.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return asciiLower(x) == asciiLower(y); });
  }
  return fromUtf8(a).foldCase(U_FOLD_CASE_DEFAULT) == fromUtf8(b).foldCase(U_FOLD_CASE_DEFAULT);
}

}  // namespace platform
