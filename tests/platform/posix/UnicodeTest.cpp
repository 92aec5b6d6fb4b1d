#include "platform/Unicode.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Text, CaseMappingIsFullUnicode) {
  EXPECT_EQ(toUpper("straße"), "STRASSE");
  EXPECT_EQ(toLower("ÄÖÜ ÉÇ ΣΑΣ"), "äöü éç σας");
  EXPECT_EQ(toUpper("ärger"), "ÄRGER");
  EXPECT_EQ(foldCase("Straße"), foldCase("STRASSE"));
  EXPECT_EQ(toLower(std::string("A\0B", 3)), std::string("a\0b", 3));
}

TEST(Text, AsciiTextsMapAsWithinUnicodeText) {
  std::string ascii;
  for (int c = 0; c < 0x80; ++c)
    ascii += static_cast<char>(c);
  // The trailing "É" sends the whole text through the full mapping.
  EXPECT_EQ(toLower(ascii + "É"), toLower(ascii) + "é");
  EXPECT_EQ(toUpper(ascii + "é"), toUpper(ascii) + "É");
  EXPECT_EQ(foldCase(ascii + "É"), foldCase(ascii) + "é");
}

TEST(Text, EqualsIgnoringCase) {
  EXPECT_TRUE(equalsIgnoringCase("modmain.DupFormsTerm", "modMain.DupFormsTerm"));
  EXPECT_TRUE(equalsIgnoringCase("ÄRGER", "ärger"));
  EXPECT_TRUE(equalsIgnoringCase("Maße", "MASSE"));
  EXPECT_FALSE(equalsIgnoringCase("abc", "abd"));
  EXPECT_FALSE(equalsIgnoringCase("abc", "abcd"));
  EXPECT_FALSE(equalsIgnoringCase("a", "ä"));
}

TEST(Text, ValidUtf8IsKeptAsItIs) {
  const std::string text = std::string("Größe \xE2\x82\xAC ok \0 end", 20);
  EXPECT_TRUE(isValidUtf8(text));
  EXPECT_EQ(decodeFileText(text), text);
}

TEST(Text, OtherBytesAreWindows1252) {
  EXPECT_EQ(decodeFileText("Gr\xF6\xDF"
                           "e"),
            "Größe");
  EXPECT_EQ(decodeFileText("\x80\x8A\x9F\x81"), "€ŠŸ\xC2\x81");
  EXPECT_EQ(decodeFileText(std::string("\xE4\0x", 3)), std::string("ä\0x", 4));
}

TEST(Text, RejectsMalformedUtf8) {
  for (const char* bytes :
       {"\xC3", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF", "a\x80"}) {
    EXPECT_FALSE(isValidUtf8(bytes)) << bytes;
  }
  EXPECT_TRUE(isValidUtf8("\xF0\x9F\x98\x80"));
}

}  // namespace
}  // namespace platform
