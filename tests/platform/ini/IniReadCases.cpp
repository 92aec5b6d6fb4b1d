#include "tests/platform/ini/IniReadCases.h"

#include <string_view>

namespace sorvane_tests {

namespace {

using namespace std::string_literals;

constexpr auto missing = "*Err*";

std::string longLines(std::size_t count, std::size_t length) {
  std::string lines;
  for (std::size_t i = 0; i < count; ++i)
    lines += std::string(length, static_cast<char>('a' + i % 26)) + "\r\n";
  return lines;
}

std::string longSection(std::size_t count, std::size_t length, std::size_t keep) {
  std::string lines;
  for (std::size_t i = 0; i < count; ++i)
    lines += std::string(length, static_cast<char>('a' + i % 26)) + '\0';
  return lines.substr(0, keep);
}

std::vector<IniReadCase> makeCases() {
  return {
      // Line ends
      {"crlf", "[S]\r\nk=v\r\n", "S", "k", "v"},
      {"lf", "[S]\nk=v\n", "S", "k", "v"},
      {"lone cr", "[S]\rk=v\rm=w\r", "S", "m", "w"},
      {"lone cr section", "[Folder]\rC:\\a\\*\rD:\\b\r", "Folder", {}, "C:\\a\\*\0D:\\b\0"s},
      {"cr cr lf", "[S]\r\r\nk=v\r\r\nm=w\r\r\n", "S", "k", "v"},
      {"cr cr lf section", "[Folder]\r\r\nC:\\a\\*\r\r\nD:\\b\r\r\n", "Folder", {}, "C:\\a\\*\0D:\\b\0"s},
      {"mixed line ends", "[S]\nk=1\r\nm=2\rn=3", "S", "n", "3"},
      {"no line end at the end", "[S]\r\nk=last", "S", "k", "last"},
      // Byte-order marks and encodings
      {"utf-8 mark", "\xEF\xBB\xBF[Inserts]\r\nFormSV.Title=Vorlagen\r\n", "Inserts", "FormSV.Title",
       "Vorlagen"},
      {"utf-8 mark umlauts", "\xEF\xBB\xBF[S]\r\nk=Größe\r\n", "S", "k", "Größe"},
      {"utf-16 le", utf16Bytes("[S]\r\nk=Größe €\r\n", false), "S", "k", "Größe €"},
      {"utf-16 be", utf16Bytes("[S]\r\nk=Größe €\r\n", true), "S", "k", "Größe €"},
      {"utf-16 le section",
       utf16Bytes("[Folder]\r\nC:\\Zeichnungen\\*\r\nD:\\Ä\r\n", false),
       "folder",
       {},
       "C:\\Zeichnungen\\*\0D:\\Ä\0"s},
      {"utf-16 le name", utf16Bytes("[Schätze]\r\nGröße=5\r\n", false), "SCHÄTZE", "größe", "5"},
      {"utf-8 without mark", "[S]\r\nk=Größe\r\n", "S", "k", "Größe"},
      {"windows-1252",
       "[Sch\xE4tze]\r\nGr\xF6\xDF"
       "e=\x80 5\r\n",
       "Schätze", "Größe", "€ 5"},
      // Quotes
      {"double quotes", "[S]\r\nk=\t\"  in quotes  \" \r\n", "S", "k", "  in quotes  "},
      {"single quotes", "[S]\r\nk='  a b  '\r\n", "S", "k", "  a b  "},
      {"one pair only", "[S]\r\nk=\"'x'\"\r\n", "S", "k", "'x'"},
      {"empty quotes", "[S]\r\nk=''\r\n", "S", "k", ""},
      {"mixed quotes stay", "[S]\r\nk='a\"\r\n", "S", "k", "'a\""},
      {"lone quote stays", "[S]\r\nk=\"\r\n", "S", "k", "\""},
      {"open quote stays", "[S]\r\nk=\"open\r\n", "S", "k", "\"open"},
      {"quotes kept in a section read", "[S]\r\nk = 'v'\r\n", "S", {}, "k='v'\0"s},
      // Blanks
      {"blanks around key and value", "[S]\r\n  \tKey \t=  v w \t\r\n", "S", "key", "v w"},
      {"empty value", "[S]\r\nk=\r\n", "S", "k", ""},
      {"asked names trimmed", "[Inserts]\r\nKey=v\r\n", " Inserts\t", "\tkey ", "v"},
      {"asked section trimmed in a section read", "[Folder]\r\nC:\\a\r\n", " Folder ", {}, "C:\\a\0"s},
      {"blanks inside brackets trimmed", "[ S\t]\r\nk=v\r\n", " S", "k", "v"},
      // Headers
      {"unclosed bracket is a key line", "[S]\r\nk=1\r\n[x=1\r\nm=2\r\n", "S", "m", "2"},
      {"unclosed bracket key", "[S]\r\n[x=1\r\n", "S", "[x", "1"},
      {"unclosed bracket in a section read", "[S]\r\nk=1\r\n[x=1\r\nm=2\r\n", "S", {}, "k=1\0[x=1\0m=2\0"s},
      {"name runs to the last bracket", "[a]b]\r\nk=1\r\n", "a]b", "k", "1"},
      {"text after the bracket", "[S] ; note\r\nk=1\r\n", "S", "k", "1"},
      {"indented header", "  [S]  \r\nk=1\r\n", "S", "k", "1"},
      {"bracket inside a line is no header", "x[S]\r\nk=1\r\n", "S", "k", missing},
      {"keys before the first section", "k=1\r\n[S]\r\nm=2\r\n", "S", "k", missing},
      // NUL characters
      {"nul ends a value", "[S]\r\nk=a\0b\r\nm=2\r\n"s, "S", "k", "a"},
      {"nul ends a section line",
       "[Folder]\r\nC:\\a\\*\0rel\r\nD:\\b\r\n"s,
       "Folder",
       {},
       "C:\\a\\*\0D:\\b\0"s},
      {"nul line", "[S]\r\n\0m=2\r\nn=3\r\n"s, "S", "n", "3"},
      {"nul in utf-16", utf16Bytes("[S]\r\nk=a\0b\r\n"s, false), "S", "k", "a"},
      // Duplicates and case
      {"key ignoring case", "[Inserts]\r\nmodMain.DupFormsTerm=Doppelt\r\n", "inserts",
       "modmain.DupFormsTerm", "Doppelt"},
      {"first key wins", "[S]\r\nDup=first\r\ndup=second\r\n", "S", "DUP", "first"},
      {"first section wins", "[S]\r\nk=1\r\n[s]\r\nk=2\r\nlater=3\r\n", "S", "later", missing},
      {"first section wins in a section read", "[S]\r\nk=1\r\n[s]\r\nk=2\r\n", "s", {}, "k=1\0"s},
      {"key without value hides a later one", "[S]\r\nk\r\nk=v\r\n", "S", "k", missing},
      {"equal lines all kept", "[Folder]\r\nC:\\a\r\nC:\\a\r\n", "Folder", {}, "C:\\a\0C:\\a\0"s},
      // Comments and section reads
      {"comment is no key", "[S]\r\n;Hidden=x\r\n", "S", ";Hidden", missing},
      {"section read",
       "[Folder]\r\n  a = b  \r\n\r\n  ; Kommentar\r\n   \r\n#x\r\n/x\r\na;b\r\nplain line\r\nk = v = "
       "w\r\n[Next]\r\nn=1\r\n",
       "folder",
       {},
       "a=b\0#x\0/x\0a;b\0plain line\0k=v = w\0"s},
      {"missing section", "[S]\r\nk=v\r\n", "Other", {}, ""},
      {"empty section", "[S]\r\n[T]\r\nk=v\r\n", "S", {}, ""},
      {"empty file", "", "S", "k", missing},
      // Long values and sections
      {"long value cut", "[S]\r\nlong=" + std::string(5000, 'x') + "\r\nk=after\r\n", "S", "long",
       std::string(4089, 'x')},
      {"after a long value", "[S]\r\nlong=" + std::string(100000, 'x') + "\r\nk=after\r\n", "S", "k",
       "after"},
      {"long section cut", "[Big]\r\n" + longLines(50, 99), "Big", {}, longSection(50, 99, 4088)},
  };
}

}  // namespace

const std::vector<IniReadCase>& iniReadCases() {
  static const std::vector<IniReadCase> cases = makeCases();
  return cases;
}

std::string utf16Bytes(const std::string& utf8, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  std::u32string points;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t j = 1; j < length; ++j)
      point = (point << 6) | (static_cast<unsigned char>(utf8[i + j]) & 0x3F);
    points += point;
    i += length;
  }
  for (const char32_t point : points) {
    std::u16string units;
    if (point >= 0x10000) {
      units += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
    } else {
      units += static_cast<char16_t>(point);
    }
    for (const char16_t unit : units) {
      const auto high = static_cast<char>(unit >> 8);
      const auto low = static_cast<char>(unit & 0xFF);
      bytes += bigEndian ? high : low;
      bytes += bigEndian ? low : high;
    }
  }
  return bytes;
}

}  // namespace sorvane_tests
