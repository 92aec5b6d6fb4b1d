#pragma once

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

  struct Token;  // one parsed element; defined where the pattern is parsed

 private:
  std::vector<Token> m_tokens;
  // The text of the literals that end the pattern: a text that does not end in it cannot match, which
  // turns most names of a walk away without matching them (a "*.dft" for a ".txt").
  std::string m_literalEnd;
};
