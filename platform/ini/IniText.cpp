/*
 * Turns file bytes into UTF-8 text and back, so that the INI code above it handles one encoding
 * only. decodeIniBytes picks the decoder by the byte-order mark and returns the encoding along
 * with the text; handing that encoding to encodeIniText gives the same kind of file again. The
 * decoders for marked files do not stop at broken input: they put in a replacement character and
 * go on.
 */
#include "platform/ini/IniText.h"

#include "platform/Text.h"

namespace platform::ini {

namespace {

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view utf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view utf16BigEndianMark = "\xFE\xFF";
constexpr char32_t replacement = 0xFFFD;

std::string decodeUtf8Replacing(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t point = 0;
    const std::size_t length = utf8SequenceLength(bytes, i, point);
    // Moving on by a single byte lets decoding resume at the next valid sequence; two bad bytes in
    // a row give two replacements.
    if (length == 0) {
      appendUtf8(text, replacement);
      ++i;
    } else {
      text.append(bytes.substr(i, length));
      i += length;
    }
  }
  return text;
}

// The caller makes sure that i + 1 is within the bytes. The casts keep a byte such as 0xE4 at 228;
// as a negative char it would fill the unit's upper bits.
char16_t unitAt(std::string_view bytes, std::size_t i, bool bigEndian) {
  const auto first = static_cast<unsigned char>(bytes[i]);
  const auto second = static_cast<unsigned char>(bytes[i + 1]);
  return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
}

// A trailing odd byte is no code unit and is dropped.
std::string decodeUtf16(std::string_view bytes, bool bigEndian) {
  std::string text;
  text.reserve(bytes.size() / 2);
  const std::size_t units = bytes.size() / 2;
  for (std::size_t i = 0; i < units; ++i) {
    const char16_t unit = unitAt(bytes, 2 * i, bigEndian);
    // A high surrogate counts only with a low one right after it: D83D DE00 gives 0x10000 + (0x3D
    // << 10) + 0x200 = U+1F600. A half without its partner is replaced below, and the unit after
    // it is decoded on its own.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
      const char16_t low = unitAt(bytes, 2 * (i + 1), bigEndian);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        appendUtf8(text, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    appendUtf8(text, unit >= 0xD800 && unit <= 0xDFFF ? replacement : unit);
  }
  return text;
}

// Only the low 16 bits of `unit` are written, so encodeUtf16 splits larger code points first.
void appendUnit(std::string& bytes, char32_t unit, bool bigEndian) {
  const auto high = static_cast<char>((unit >> 8) & 0xFF);
  const auto low = static_cast<char>(unit & 0xFF);
  bytes += bigEndian ? high : low;
  bytes += bigEndian ? low : high;
}

std::string encodeUtf16(std::string_view text, bool bigEndian) {
  std::string bytes(bigEndian ? utf16BigEndianMark : utf16LittleEndianMark);
  // Two bytes for each UTF-8 byte are enough: ASCII turns one byte into two, and a four-byte
  // sequence stays at four.
  bytes.reserve(bytes.size() + 2 * text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t point = 0;
    std::size_t length = utf8SequenceLength(text, i, point);
    if (length == 0) point = replacement, length = 1;
    i += length;
    if (point >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten,
      // 0x200, give DE00.
      appendUnit(bytes, 0xD800 + ((point - 0x10000) >> 10), bigEndian);
      appendUnit(bytes, 0xDC00 + ((point - 0x10000) & 0x3FF), bigEndian);
    } else {
      appendUnit(bytes, point, bigEndian);
    }
  }
  return bytes;
}

}  // namespace

IniText decodeIniBytes(std::string_view bytes) {
  // The marks differ in their first byte, so at most one test can match.
  if (bytes.starts_with(utf8Mark))
    return {decodeUtf8Replacing(bytes.substr(utf8Mark.size())), IniEncoding::utf8WithBom};
  if (bytes.starts_with(utf16LittleEndianMark))
    return {decodeUtf16(bytes.substr(2), false), IniEncoding::utf16LittleEndian};
  if (bytes.starts_with(utf16BigEndianMark))
    return {decodeUtf16(bytes.substr(2), true), IniEncoding::utf16BigEndian};
  return {decodeFileText(bytes), IniEncoding::utf8};
}

std::string encodeIniText(std::string_view text, IniEncoding encoding) {
  switch (encoding) {
    case IniEncoding::utf8WithBom:
      return std::string(utf8Mark) + std::string(text);
    case IniEncoding::utf16LittleEndian:
      return encodeUtf16(text, false);
    case IniEncoding::utf16BigEndian:
      return encodeUtf16(text, true);
    case IniEncoding::utf8:
      break;
  }
  return std::string(text);
}

}  // namespace platform::ini
