#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::posix {

// The lines of an INI file with the lookups of the private-profile service: section and key names compared
// ignoring case, the first of duplicates found.
class IniDocument {
 public:
  // `text` is decoded UTF-8; CR LF and LF line ends are both read.
  explicit IniDocument(std::string_view text);

  struct Section {
    std::size_t header;  // line of "[name]"
    std::size_t end;     // one past the section's last line
  };
  struct Entry {
    std::string key;
    std::string value;  // trimmed, one pair of enclosing double quotes removed
  };

  std::optional<Section> findSection(std::string_view name) const;
  std::optional<std::size_t> findKey(const Section& section, std::string_view key) const;
  std::optional<Entry> entry(std::size_t line) const;
  // The key's value exactly as written after its "=", blanks and quotes kept.
  std::optional<std::string> writtenValue(const Section& section, std::string_view key) const;
  // The section's lines as a section read gives them: trimmed, blanks around the first "=" removed, empty
  // and ";" lines dropped.
  std::vector<std::string> sectionLines(const Section& section) const;

  void setValue(std::string_view section, std::string_view key, std::string_view value);
  // The document with the line end that the file used (LF for a new file), closed by a line end.
  std::string text() const;

 private:
  std::vector<std::string> m_lines;
  std::string m_lineEnd = "\n";
};

}  // namespace platform::posix
