/*
 * Splits INI text into lines and keeps those lines as they are, so comments, blank lines and
 * unknown text survive an edit. Lookups parse the lines again on each call: findSection gives a
 * range of line numbers, and findKey searches it through entry. setValue may insert a line, so a
 * Section or line number fetched before it may no longer fit afterwards.
 */
#include "platform/posix/IniDocument.h"

#include "platform/Unicode.h"

namespace platform::posix {

namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::optional<std::string_view> sectionName(std::string_view line) {
  const std::string_view text = trimmed(line);
  if (text.empty() || text.front() != '[') return std::nullopt;
  const std::string_view inner = text.substr(1);
  // "[ Main ] x" gives "Main". So does "[Main": without a bracket find gives npos, and substr
  // takes the whole rest.
  return trimmed(inner.substr(0, inner.find(']')));
}

std::string_view unquoted(std::string_view value) {
  // The size check keeps a lone quote, which is front and back at once, from counting as a pair.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    return value.substr(1, value.size() - 2);
  return value;
}

// Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "[" + std::string(...).
std::string headerLine(std::string_view section) {
  std::string line;
  line.reserve(section.size() + 2);
  line += '[';
  line += section;
  line += ']';
  return line;
}

}  // namespace

IniDocument::IniDocument(std::string_view text) {
  // A single CR LF is enough to make text() end all lines that way.
  if (text.find("\r\n") != std::string_view::npos) m_lineEnd = "\r\n";
  while (!text.empty()) {
    const auto newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    m_lines.emplace_back(line);
    // Reached when the last line has no line end. Both "a" and "a\n" give one line, as the loop
    // stops on empty text.
    if (newline == std::string_view::npos) break;
    text.remove_prefix(newline + 1);
  }
}

std::optional<IniDocument::Section> IniDocument::findSection(std::string_view name) const {
  for (std::size_t header = 0; header < m_lines.size(); ++header) {
    const auto candidate = sectionName(m_lines[header]);
    if (!candidate || !equalsIgnoringCase(*candidate, name)) continue;
    // For the lines "[A]", "x=1", "[B]", section A has header 0 and end 2.
    std::size_t end = header + 1;
    while (end < m_lines.size() && !sectionName(m_lines[end]))
      ++end;
    return Section{header, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> IniDocument::findKey(const Section& section, std::string_view key) const {
  for (std::size_t line = section.header + 1; line < section.end; ++line) {
    const auto found = entry(line);
    if (found && equalsIgnoringCase(found->key, key)) return line;
  }
  return std::nullopt;
}

std::optional<IniDocument::Entry> IniDocument::entry(std::size_t line) const {
  const std::string_view text = trimmed(m_lines[line]);
  const auto equals = text.find('=');
  if (text.empty() || text.front() == ';' || equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = trimmed(text.substr(0, equals));
  if (key.empty()) return std::nullopt;
  // Blanks go before quotes do, so blanks inside the quotes stay: k = " a " gives the value a with
  // a blank on either side.
  return Entry{std::string(key), std::string(unquoted(trimmed(text.substr(equals + 1))))};
}

std::optional<std::string> IniDocument::writtenValue(const Section& section, std::string_view key) const {
  const auto line = findKey(section, key);
  if (!line) return std::nullopt;
  // findKey accepts only lines with an "=", so find cannot fail here.
  return m_lines[*line].substr(m_lines[*line].find('=') + 1);
}

std::vector<std::string> IniDocument::sectionLines(const Section& section) const {
  std::vector<std::string> lines;
  for (std::size_t line = section.header + 1; line < section.end; ++line) {
    const std::string_view text = trimmed(m_lines[line]);
    if (text.empty() || text.front() == ';') continue;
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) {
      lines.emplace_back(text);
    } else {
      // Quotes stay, unlike in entry: k = "v" becomes k="v".
      lines.push_back(std::string(trimmed(text.substr(0, equals))) + "=" +
                      std::string(trimmed(text.substr(equals + 1))));
    }
  }
  return lines;
}

// Replaces the first matching key, else adds the key to the section, else adds the section at the
// end of the document.
void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
  const auto found = findSection(section);
  if (!found) {
    m_lines.push_back(headerLine(section));
    m_lines.push_back(std::string(key) + "=" + std::string(value));
    return;
  }
  if (const auto line = findKey(*found, key)) {
    // The key keeps the spelling it has in the file, even if the caller's differs in case.
    m_lines[*line] = entry(*line)->key + "=" + std::string(value);
    return;
  }
  // After the section's last line that is not blank, so that blank lines before the next section stay.
  std::size_t insertAt = found->end;
  while (insertAt > found->header + 1 && trimmed(m_lines[insertAt - 1]).empty())
    --insertAt;
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                 std::string(key) + "=" + std::string(value));
}

std::string IniDocument::text() const {
  std::string result;
  for (const auto& line : m_lines) {
    result += line;
    result += m_lineEnd;
  }
  return result;
}

}  // namespace platform::posix
