#include "support/Like.h"

#include <string>
#include <utility>
#include <vector>

#include "support/Text.h"

// One element of a parsed pattern.
struct WildcardPattern::Token {
  enum class Kind { Literal, AnyOne, Digit, Group, AnyRun } kind = Kind::Literal;
  char32_t literal = 0;
  bool negated = false;
  std::vector<std::pair<char32_t, char32_t>> ranges;  // of a group

  bool matches(char32_t c) const {
    switch (kind) {
      case Kind::Literal:
        return c == literal;
      case Kind::AnyOne:
        return true;
      case Kind::Digit:
        return c >= U'0' && c <= U'9';
      case Kind::Group:
        for (const auto& [low, high] : ranges) {
          if (c >= low && c <= high) return !negated;
        }
        return negated;
      // A run has no fixed length, so WildcardPattern::matches handles it before it asks a token
      // about a single character.
      case Kind::AnyRun:
        break;
    }
    return false;
  }
};

namespace {

using Token = WildcardPattern::Token;

Token literal(char32_t c) {
  Token token;
  token.literal = c;
  return token;
}

// Parses "[...]" starting after the "["; gives false (and leaves `position`) when the group is not closed,
// so the "[" stands for itself.
bool parseGroup(const std::u32string& pattern, std::size_t& position, Token& token) {
  std::size_t i = position;
  token.kind = Token::Kind::Group;
  if (i < pattern.size() && pattern[i] == U'!') {
    token.negated = true;
    ++i;
  }
  while (i < pattern.size() && pattern[i] != U']') {
    const char32_t low = pattern[i];
    // A "-" makes a range only between two characters of the group: "[a-c]" holds a to c, while
    // "[a-]" holds "a" and "-".
    if (i + 2 < pattern.size() && pattern[i + 1] == U'-' && pattern[i + 2] != U']') {
      token.ranges.emplace_back(low, pattern[i + 2]);
      i += 3;
    } else {
      token.ranges.emplace_back(low, low);
      ++i;
    }
  }
  if (i >= pattern.size()) return false;
  position = i + 1;
  return true;
}

std::vector<Token> parse(std::string_view patternText) {
  const std::u32string pattern = text::codePoints(patternText);
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < pattern.size();) {
    Token token;
    const char32_t c = pattern[i++];
    if (c == U'*') {
      token.kind = Token::Kind::AnyRun;
    } else if (c == U'?') {
      token.kind = Token::Kind::AnyOne;
    } else if (c == U'#') {
      token.kind = Token::Kind::Digit;
    } else if (c == U'[') {
      if (!parseGroup(pattern, i, token)) {
        // Replaces the half-filled group token. Parsing goes on right after the "[", so in "[a*"
        // the "*" is still a wildcard.
        token = literal(U'[');
      } else if (token.ranges.empty() && !token.negated) {
        continue;  // "[]" stands for no character at all
      }
    } else {
      token.literal = c;
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

}  // namespace

WildcardPattern::WildcardPattern(std::string_view pattern) : m_tokens(parse(pattern)) {
  std::u32string literals;
  for (auto token = m_tokens.rbegin(); token != m_tokens.rend() && token->kind == Token::Kind::Literal;
       ++token)
    literals.insert(literals.begin(), token->literal);
  m_literalEnd = text::fromCodePoints(literals);
  // A text that ends in the literals ends in their code points too, unless the first of them is a byte
  // that could continue a code point of the text before it; then only the whole text can be matched.
  const bool continuationFirst =
      !m_literalEnd.empty() && (static_cast<unsigned char>(m_literalEnd.front()) & 0xC0) == 0x80;
  m_headTokens = continuationFirst ? m_tokens.size() : m_tokens.size() - literals.size();
}
WildcardPattern::~WildcardPattern() = default;
WildcardPattern::WildcardPattern(WildcardPattern&&) noexcept = default;
WildcardPattern& WildcardPattern::operator=(WildcardPattern&&) noexcept = default;

bool like(std::string_view textToMatch, std::string_view pattern) {
  return WildcardPattern(pattern).matches(textToMatch);
}

bool WildcardPattern::mayMatchLowerCased(std::string_view text) const {
  if (text.size() < m_literalEnd.size()) return true;  // lower-casing may lengthen it
  const std::string_view end = text.substr(text.size() - m_literalEnd.size());
  for (std::size_t i = 0; i < end.size(); ++i) {
    const auto c = static_cast<unsigned char>(end[i]);
    if (c >= 0x80 || static_cast<unsigned char>(m_literalEnd[i]) >= 0x80) return true;
    // ASCII lower-cases to ASCII one to one and without regard to what stands around it.
    if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != static_cast<unsigned char>(m_literalEnd[i]))
      return false;
  }
  return true;
}

bool WildcardPattern::matches(std::string_view textToMatch) const {
  if (!text::endsWith(textToMatch, m_literalEnd)) return false;
  // The literals that end the pattern are matched: the tokens before them take the text before them.
  const std::size_t tokenCount = m_headTokens;
  const std::string_view subject = tokenCount == m_tokens.size()
                                       ? textToMatch
                                       : textToMatch.substr(0, textToMatch.size() - m_literalEnd.size());
  const std::vector<Token>& tokens = m_tokens;
  // Greedy match with backtracking to the last "*": linear in practice, quadratic at worst. The text is
  // decoded as it goes (positions are byte offsets), so a match allocates nothing.
  std::size_t s = 0;
  std::size_t t = 0;
  std::size_t starToken = std::string::npos;
  std::size_t starSubject = 0;
  std::size_t size = 0;
  while (s < subject.size()) {
    if (t < tokenCount && tokens[t].kind == Token::Kind::AnyRun) {
      starToken = t++;
      starSubject = s;
    } else if (t < tokenCount && tokens[t].matches(text::codePointAt(subject, s, size))) {
      ++t;
      s += size;
    } else if (starToken != std::string::npos) {
      t = starToken + 1;
      text::codePointAt(subject, starSubject, size);
      s = starSubject += size;
    } else {
      return false;
    }
  }
  while (t < tokenCount && tokens[t].kind == Token::Kind::AnyRun)
    ++t;
  return t == tokenCount;
}
