#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Wildcard match of the whole text, by code point and case-sensitive: "*" any run, "?" one character,
// "#" one digit, "[...]" one character of the group (ranges like A-Z), "[!...]" one character not in it;
// every other character stands for itself. Callers that ignore case lower both texts first.
bool like(std::string_view text, std::string_view pattern);

// A pattern parsed once, for walks that test many names against the same pattern.
class WildcardPattern {
 public:
  explicit WildcardPattern(std::string_view pattern);
  ~WildcardPattern();
  WildcardPattern(WildcardPattern&&) noexcept;
  WildcardPattern& operator=(WildcardPattern&&) noexcept;
  bool matches(std::string_view text) const;
  // False when the lower-cased text cannot match this (lower-cased) pattern, told without lower-casing
  // it: the text ends in ASCII that differs from the literals that end the pattern. A walk turns most
  // names away so (a ".txt" for "*.dft").
  bool mayMatchLowerCased(std::string_view text) const;

  struct Token;  // one parsed element; defined where the pattern is parsed

 private:
  std::vector<Token> m_tokens;
  // The text of the literals that end the pattern: a text that does not end in it cannot match.
  std::string m_literalEnd;
  std::size_t m_headTokens = 0;  // the tokens left to match against the text before m_literalEnd
};
