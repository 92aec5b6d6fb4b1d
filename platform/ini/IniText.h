#pragma once

#include <string>
#include <string_view>

namespace platform::ini {

// How an INI file's bytes encode its text. Files without a byte-order mark are written as UTF-8, also
// those that were read as Windows-1252.
enum class IniEncoding { utf8, utf8WithBom, utf16LittleEndian, utf16BigEndian };

struct IniText {
  std::string text;  // UTF-8
  IniEncoding encoding = IniEncoding::utf8;
};

// Decodes as the Windows profile functions do, except that a file without a byte-order mark is taken as
// UTF-8 when it is valid UTF-8 (else as Windows-1252). A UTF-8 or UTF-16 mark says the encoding and is not
// part of the text; bytes that the marked encoding cannot decode become U+FFFD.
IniText decodeIniBytes(std::string_view bytes);

// The bytes of UTF-8 `text` in `encoding`, with the byte-order mark that the encoding has.
std::string encodeIniText(std::string_view text, IniEncoding encoding);

}  // namespace platform::ini
