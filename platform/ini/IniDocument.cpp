/*
 * Keeps an INI file as a list of lines, each with its own line end, so that changing a key alters
 * one line and the others go back out as they came. The constructor splits the text once; lookups
 * work on line indexes and parse lines anew through content, sectionName and entry, which together
 * decide what counts as header, key or comment. setValue edits the list and text joins it again.
 * Section ranges and line indexes hold only until the next setValue, which may insert lines.
 * setValue does not check its texts: callers ask writable first.
 */
#include "platform/ini/IniDocument.h"

#include <array>

#include "platform/Text.h"

namespace platform::ini {

namespace {

constexpr std::string_view blanks = " \t\v\f\x1A";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// The length of the line end at the start of `rest`, which begins with CR or LF.
std::size_t lineEndLength(std::string_view rest) {
  // The longest end comes first, since the first match wins: with a lone "\r" tried first,
  // "\r\r\n" would be read as three line ends. "\r\rA" matches only "\r" and so begins with two
  // ends.
  constexpr std::array<std::string_view, 4> ends = {"\r\r\n", "\r\n", "\r", "\n"};
  for (const std::string_view end : ends) {
    if (rest.starts_with(end)) return end.size();
  }
  return 1;
}

// The name of a header line (trimmed content), trimmed too, or none when the line is no header.
std::optional<std::string_view> sectionName(std::string_view content) {
  if (content.empty() || content.front() != '[') return std::nullopt;
  // The last "]" closes the name and what follows it is ignored: "[a]b] x" is the section "a]b".
  const auto close = content.rfind(']');
  if (close == 0 || close == std::string_view::npos) return std::nullopt;
  return trimmed(content.substr(1, close - 1));
}

// An empty name matches nothing, so a "[]" line ends the section above it but cannot be found
// itself.
bool matches(std::string_view name, std::string_view asked) {
  return !asked.empty() && equalsIgnoringCase(name, asked);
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

std::string keyLine(std::string_view key, std::string_view value) {
  std::string line(key);
  line += '=';
  line += value;
  return line;
}

bool breaksLines(std::string_view text) {
  // The explicit length keeps the NUL in the set; a view built from the bare literal would stop
  // before it.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

IniDocument::IniDocument(std::string_view text, std::string_view newLineEnd) : m_newLineEnd(newLineEnd) {
  while (!text.empty()) {
    const auto stop = text.find_first_of("\r\n");
    Line line{std::string(text.substr(0, stop)), {}};
    if (stop == std::string_view::npos) {
      m_lines.push_back(std::move(line));
      break;
    }
    line.end = std::string(text.substr(stop, lineEndLength(text.substr(stop))));
    text.remove_prefix(stop + line.end.size());
    // Runs while the list is still empty, so only the first line decides. A single line without an
    // end leaves the loop above and keeps the constructor's default.
    if (m_lines.empty()) m_newLineEnd = line.end;
    m_lines.push_back(std::move(line));
  }
}

// The view points into the stored line and is invalid once that line changes or lines are
// inserted. The cut at the NUL comes before the trimming, so blanks in front of the NUL go too:
// "a=1 \0x" gives "a=1".
std::string_view IniDocument::content(std::size_t line) const {
  const std::string_view text = m_lines[line].text;
  return trimmed(text.substr(0, text.find('\0')));
}

std::optional<IniDocument::Section> IniDocument::findSection(std::string_view name) const {
  const std::string_view asked = trimmed(name);
  for (std::size_t header = 0; header < m_lines.size(); ++header) {
    const auto candidate = sectionName(content(header));
    if (!candidate || !matches(*candidate, asked)) continue;
    // Any header ends the section, one of the same name too. A header at 0, keys at 1 and 2 and
    // the next header at 3 give {0, 3}.
    std::size_t end = header + 1;
    while (end < m_lines.size() && !sectionName(content(end)))
      ++end;
    return Section{header, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> IniDocument::findKey(const Section& section, std::string_view key) const {
  const std::string_view asked = trimmed(key);
  for (std::size_t line = section.header + 1; line < section.end; ++line) {
    const auto found = entry(line);
    if (found && equalsIgnoringCase(found->key, asked)) return line;
  }
  return std::nullopt;
}

std::optional<IniDocument::Entry> IniDocument::entry(std::size_t line) const {
  const std::string_view text = content(line);
  // The header test has to come before the search for "=": "[a=b]" is a section, while "[a=b" has
  // no "]" and becomes the key "[a" with the value "b".
  if (text.empty() || text.front() == ';' || sectionName(text)) return std::nullopt;
  const auto equals = text.find('=');
  if (equals == std::string_view::npos) return Entry{std::string(text), std::nullopt};
  return Entry{std::string(trimmed(text.substr(0, equals))), std::string(trimmed(text.substr(equals + 1)))};
}

std::optional<std::string> IniDocument::writtenValue(const Section& section, std::string_view key) const {
  const auto line = findKey(section, key);
  if (!line) return std::nullopt;
  // Starts from the raw line, because entry gives the value trimmed: "Key = x " yields " x " here,
  // with both blanks.
  const std::string_view text = m_lines[*line].text;
  const std::string_view written = text.substr(0, text.find('\0'));
  const auto equals = written.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return std::string(written.substr(equals + 1));
}

std::vector<std::string> IniDocument::sectionLines(const Section& section) const {
  std::vector<std::string> lines;
  for (std::size_t line = section.header + 1; line < section.end; ++line) {
    const auto found = entry(line);
    if (!found) continue;
    lines.push_back(found->value ? keyLine(found->key, *found->value) : found->key);
  }
  return lines;
}

// A key with "=" would be split in the wrong place: key "a=b" with value "c" gives "a=b=c", which
// reads as key "a". A leading ";" turns the line into a comment, and a leading "[" can turn it
// into a header, as key "[a" with value "1]" does.
bool IniDocument::writable(std::string_view section, std::string_view key, std::string_view value) {
  const std::string_view name = trimmed(key);
  return !name.empty() && !trimmed(section).empty() && !breaksLines(section) && !breaksLines(key) &&
         !breaksLines(value) && section.find(']') == std::string_view::npos &&
         name.find('=') == std::string_view::npos && name.front() != ';' && name.front() != '[';
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
  const auto found = findSection(section);
  // Names are written trimmed, as they are looked up.
  if (!found) {
    insertLine(m_lines.size(), headerLine(trimmed(section)));
    insertLine(m_lines.size(), keyLine(trimmed(key), value));
    return;
  }
  if (const auto line = findKey(*found, key)) {
    // The entry holds its own copy of the key, so overwriting the line does not disturb it. " Name
    // = old", set through "NAME" to "new", becomes "Name=new"; text behind a NUL in that line is
    // dropped.
    m_lines[*line].text = keyLine(entry(*line)->key, value);
    return;
  }
  // After the section's last line that is not blank, so that blank lines before the next section stay.
  std::size_t insertAt = found->end;
  // With the header at 0, "a=1" at 1, blank lines at 2 and 3 and the next header at 4, this goes
  // from 4 back to 2. The stop at header + 1 keeps the new key below its header when the section
  // has only blank lines.
  while (insertAt > found->header + 1 && content(insertAt - 1).empty())
    --insertAt;
  insertLine(insertAt, keyLine(trimmed(key), value));
}

void IniDocument::insertLine(std::size_t at, std::string text) {
  // A last line without an end needs one first, or the new text would be joined to it: "a=1" and
  // "b=2" would become "a=1b=2".
  if (at > 0 && m_lines[at - 1].end.empty()) m_lines[at - 1].end = m_newLineEnd;
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), m_newLineEnd});
}

std::string IniDocument::text() const {
  std::string result;
  for (const auto& line : m_lines) {
    result += line.text;
    result += line.end;
  }
  // An empty document has no last line, so its text stays empty.
  if (!m_lines.empty() && m_lines.back().end.empty()) result += m_newLineEnd;
  return result;
}

}  // namespace platform::ini
