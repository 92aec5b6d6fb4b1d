#include <gtest/gtest.h>

#include <string>

#include "platform/Unicode.h"
#include "support/Like.h"
#include "support/Text.h"
#include "tests/common/CaseText.h"

TEST(Text, CountsAndCutsCodePoints) {
  const std::string s = "Maße€x";  // ß and € are several bytes each
  EXPECT_EQ(text::length(s), 6U);
  EXPECT_EQ(text::left(s, 3), "Maß");
  EXPECT_EQ(text::right(s, 2), "€x");
  // Positions start at 0: in M, a, ß, e, €, x the three from 2 are ß, e and €. A start past the
  // end, such as 9, gives an empty text.
  EXPECT_EQ(text::mid(s, 2, 3), "ße€");
  EXPECT_EQ(text::mid(s, 4), "€x");
  EXPECT_EQ(text::mid(s, 9), "");
  EXPECT_EQ(text::right(s, 10), s);
  // Only spaces are trimmed: the last one goes, and the tab before it stays and protects the space
  // in front of it.
  EXPECT_EQ(text::trimBlanks("  a b \t "), "a b \t");
  EXPECT_EQ(text::trimBlanks("   "), "");
}

TEST(Text, CaseMappingIsFullUnicode) {
  EXPECT_EQ(platform::toUpper("größe"), "GRÖSSE");
  EXPECT_EQ(platform::toLower("ÄÖÜ"), "äöü");
  EXPECT_TRUE(platform::equalsIgnoringCase("Straße", "STRASSE"));
  EXPECT_EQ(text::findIgnoringCase("D:\\Zeichnungen \\* ALT", " \\*"), 14U);
  // Ä fills bytes 0 and 1, so the match begins at byte 2 although it is the second character.
  EXPECT_EQ(text::findIgnoringCase("ÄBC", "bc"), 2U);
  EXPECT_EQ(text::findIgnoringCase("abc", "x"), std::string::npos);
}

TEST(Text, InvalidBytesSurviveTheCodePointRoundTrip) {
  // The literal is split because a hex escape would otherwise take the following b as a further
  // digit.
  const std::string bytes =
      "a\xE4\xFF"
      "b";  // Windows-1252 bytes, not UTF-8
  // Each stray byte counts as one code point: a, E4, FF and b make four.
  EXPECT_EQ(text::codePoints(bytes).size(), 4U);
  EXPECT_EQ(text::fromCodePoints(text::codePoints(bytes)), bytes);
}

struct LikeCase {
  const char* text;
  const char* pattern;
  bool matches;
};

// Names each case in the test list by what it matches.
void PrintTo(const LikeCase& c, std::ostream* out) {
  *out << sorvane_tests::caseText(c.text) << " like " << sorvane_tests::caseText(c.pattern);
}

class LikeTable : public ::testing::TestWithParam<LikeCase> {};

TEST_P(LikeTable, MatchesTheWholeText) {
  const LikeCase& c = GetParam();
  EXPECT_EQ(like(c.text, c.pattern), c.matches) << c.text << " ~ " << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Wildcards, LikeTable,
    ::testing::Values(LikeCase{"Edge.exe", "Edge*", true}, LikeCase{"edge.exe", "Edge*", false},
                      LikeCase{"Edge", "Edge*", true}, LikeCase{"xEdge", "Edge*", false},
                      LikeCase{"a.dft", "*.dft", true}, LikeCase{"a.dft.bak", "*.dft", false},
                      LikeCase{"", "*", true}, LikeCase{"", "?", false}, LikeCase{"ab", "a?", true},
                      LikeCase{"a", "a?", false}, LikeCase{"ä", "?", true}, LikeCase{"a7", "a#", true},
                      LikeCase{"ax", "a#", false}, LikeCase{"b", "[abc]", true},
                      LikeCase{"d", "[abc]", false}, LikeCase{"M", "[A-Z]", true},
                      LikeCase{"m", "[A-Z]", false}, LikeCase{"m", "[!A-Z]", true},
                      LikeCase{"M", "[!A-Z]", false}, LikeCase{"-", "[a-]", true}, LikeCase{"*", "[*]", true},
                      LikeCase{"x", "[*]", false}, LikeCase{"[a", "[a", true}, LikeCase{"ab", "a[]b", true},
                      LikeCase{"Sorvane_V100", "Sorvane*", true}, LikeCase{"..", "*.*", true},
                      LikeCase{"abcabcabd", "*abc*abd", true}, LikeCase{"aaaa", "*a*a*a*a*a", false},
                      LikeCase{"ÄBC", "ä*", false}, LikeCase{"äbc", "ä*", true}, LikeCase{"Maß", "*ß", true},
                      LikeCase{"Maß", "M?ß", true}, LikeCase{"a\xE4", "*\xE4", true},
                      LikeCase{"a\xC3\xA4", "*\xA4", false}, LikeCase{"a\xA4", "?\xA4", true}));
