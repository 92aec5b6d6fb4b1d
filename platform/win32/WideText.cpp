/*
 * Converts between UTF-8 and UTF-16 in a loop over pieces: find a piece's end, ask Windows for the
 * output length, grow the result and convert into the new tail. Empty text skips the loop and
 * gives an empty string.
 */
#include "platform/win32/WideText.h"

#include <windows.h>

#include <climits>
#include <cwchar>

namespace platform::win32 {

namespace {

// The W functions take int lengths; longer texts are converted in pieces that end on a whole sequence.
constexpr std::size_t pieceLimit = INT_MAX / 4;

std::size_t utf8PieceEnd(std::string_view text, std::size_t begin) {
  std::size_t end = begin + pieceLimit;
  if (end >= text.size()) return text.size();
  // Bytes of the form 10xxxxxx continue a sequence, so the end moves back to a lead byte. With C3
  // A9 cut before A9, the piece ends before C3.
  while (end > begin && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    --end;
  return end;
}

std::size_t widePieceEnd(std::wstring_view text, std::size_t begin) {
  std::size_t end = begin + pieceLimit;
  if (end >= text.size()) return text.size();
  // A low surrogate at the cut belongs to the unit before it, so both go to the next piece.
  if (text[end] >= 0xDC00 && text[end] <= 0xDFFF) --end;
  return end;
}

}  // namespace

std::wstring toWide(std::string_view utf8) {
  std::wstring result;
  for (std::size_t begin = 0; begin < utf8.size();) {
    const std::size_t end = utf8PieceEnd(utf8, begin);
    const int inLength = static_cast<int>(end - begin);
    const int outLength = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data() + begin, inLength, nullptr, 0);
    const std::size_t offset = result.size();
    result.resize(offset + static_cast<std::size_t>(outLength));
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data() + begin, inLength, result.data() + offset, outLength);
    begin = end;
  }
  return result;
}

std::string toUtf8(std::wstring_view wide) {
  std::string result;
  for (std::size_t begin = 0; begin < wide.size();) {
    const std::size_t end = widePieceEnd(wide, begin);
    const int inLength = static_cast<int>(end - begin);
    // A UTF-16 unit gives at most three UTF-8 bytes, so a full piece needs at most 1,610,612,733
    // bytes, which fits an int.
    const int outLength =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data() + begin, inLength, nullptr, 0, nullptr, nullptr);
    const std::size_t offset = result.size();
    result.resize(offset + static_cast<std::size_t>(outLength));
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data() + begin, inLength, result.data() + offset, outLength,
                          nullptr, nullptr);
    begin = end;
  }
  return result;
}

std::string toUtf8(const wchar_t* wide) {
  return wide == nullptr ? std::string() : toUtf8(std::wstring_view(wide, std::wcslen(wide)));
}

}  // namespace platform::win32
