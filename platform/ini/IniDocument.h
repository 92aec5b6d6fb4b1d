#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ini {

// The lines of an INI file, read as the Windows profile functions read them:
// - CR LF, LF, a lone CR and CR CR LF each end a line; a NUL character ends the line's content (what
//   follows it up to the line end is kept in the file but not read);
// - each line is trimmed of blanks (space, tab, vertical tab, form feed, Ctrl-Z);
// - a line is a section header when it begins with "[" and holds a later "]"; the name runs to the last
//   "]", trimmed; any other line, "[x=1" too, belongs to the section above it;
// - a line "key = value" is the key up to its first "=" with the value after it, a line without "=" a key
//   without a value; lines that begin with ";" are comments;
// - section and key names asked for are trimmed and compared ignoring case; the first section of a name
//   and its first line of a key name are found, later duplicates never.
class IniDocument {
 public:
  // `text` is UTF-8. New lines get the line end of the text's first line, or `newLineEnd` when it has none.
  IniDocument(std::string_view text, std::string_view newLineEnd);

  struct Section {
    std::size_t header;  // line of "[name]"
    std::size_t end;     // one past the section's last line
  };
  struct Entry {
    std::string key;
    std::optional<std::string> value;  // trimmed; none for a line without "="
  };

  std::optional<Section> findSection(std::string_view name) const;
  std::optional<std::size_t> findKey(const Section& section, std::string_view key) const;
  // The key line's entry; none for headers, blank lines and comments.
  std::optional<Entry> entry(std::size_t line) const;
  // The key's value exactly as written after its "=" (up to a NUL), blanks and quotes kept; none for a key
  // without "=".
  std::optional<std::string> writtenValue(const Section& section, std::string_view key) const;
  // The section's lines as a section read gives them: "key=value" (blanks around the "=" removed) or the
  // line without "=", comments and blank lines left out.
  std::vector<std::string> sectionLines(const Section& section) const;

  // Whether setValue with these texts reads back as the same section, key and value.
  static bool writable(std::string_view section, std::string_view key, std::string_view value);
  // Sets the first line of the key (keeping the key's spelling and the line's end), else adds the key after
  // the section's last line that is not blank, else adds the section at the end of the file.
  void setValue(std::string_view section, std::string_view key, std::string_view value);
  // The document with each line's own end; a last line without one is closed.
  std::string text() const;

 private:
  struct Line {
    std::string text;  // without its line end
    std::string end;   // as the file has it; empty for a last line without one
  };

  std::string_view content(std::size_t line) const;
  void insertLine(std::size_t at, std::string text);

  std::vector<Line> m_lines;
  std::string m_newLineEnd;
};

}  // namespace platform::ini
