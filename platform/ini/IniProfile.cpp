/*
 * Answers profile reads and writes by loading the whole file on each call; no content is kept in
 * between, so a call works on the file as it is then. The bytes go from load through
 * decodeIniBytes into an IniDocument, and a write goes back through encodeIniText to store. Read
 * results are cut to the caller's buffer size, counted in code points with room for the closing
 * NULs. The public methods catch ServiceError: reads turn it into the default or an empty text, a
 * write into false.
 */
#include "platform/ini/IniProfile.h"

#include "platform/ServiceError.h"
#include "platform/ini/IniDocument.h"

namespace platform::ini {

namespace {

// The first `count` code points of UTF-8 text.
std::string firstCharacters(std::string_view text, std::size_t count) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character. For "aéb" and a count of 2 the cut falls at
    // byte 3, where "b" starts, so "é" stays whole.
    const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (startsCharacter && characters++ == count) return std::string(text.substr(0, i));
  }
  return std::string(text);
}

// NULs count as characters, so readSection's separators are included.
std::size_t characterCount(std::string_view text) {
  std::size_t characters = 0;
  for (const char c : text)
    characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return characters;
}

// One pair of enclosing double or single quotes removed.
std::string_view unquoted(std::string_view value) {
  // The size check keeps a lone quote from counting as both ends. Unequal quotes stay.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

IniProfile::IniProfile(IniEncoding newFileEncoding, std::string newFileLineEnd)
    : m_newFileEncoding(newFileEncoding), m_newFileLineEnd(std::move(newFileLineEnd)) {}

std::string IniProfile::readValue(std::string_view section, std::string_view key,
                                  std::string_view defaultText, std::size_t bufferSize,
                                  const std::string& file) {
  if (bufferSize == 0) return {};
  std::string value(defaultText);
  try {
    if (const auto bytes = load(file)) {
      const IniDocument document(decodeIniBytes(*bytes).text, m_newFileLineEnd);
      if (const auto found = document.findSection(section)) {
        if (const auto line = document.findKey(*found, key)) {
          // A key without "=" has no value and leaves the default, while "key=" replaces it with
          // an empty text. The local copy keeps the text alive while unquoted views it.
          if (const auto text = document.entry(*line)->value) value = unquoted(*text);
        }
      }
    }
  } catch (const ServiceError&) {
    // A file that cannot be read gives the default, as a missing one.
  }
  // One place is for the closing NUL: size 5 gives "Hell" for "Hello". A default is cut in the
  // same way.
  return firstCharacters(value, bufferSize - 1);
}

std::string IniProfile::readSection(std::string_view section, std::size_t bufferSize,
                                    const std::string& file) {
  if (bufferSize < 2) return {};
  std::string lines;
  try {
    const auto bytes = load(file);
    if (!bytes) return {};
    const IniDocument document(decodeIniBytes(*bytes).text, m_newFileLineEnd);
    const auto found = document.findSection(section);
    if (!found) return {};
    for (const auto& line : document.sectionLines(*found)) {
      lines += line;
      lines += '\0';
    }
  } catch (const ServiceError&) {
    return {};
  }
  // The buffer also holds the closing second NUL.
  if (characterCount(lines) + 1 <= bufferSize) return lines;
  // "a=1" and "b=2" make 8 characters with their NULs and fit from size 9 on. Size 8 keeps the
  // first 6, up to "b=", and leaves two places for the closing NULs.
  return firstCharacters(lines, bufferSize - 2);
}

bool IniProfile::writeValue(std::string_view section, std::string_view key, std::string_view value,
                            const std::string& file) {
  if (!IniDocument::writable(section, key, value)) return false;
  try {
    const auto bytes = load(file);
    // A missing file starts as an empty text. One that exists but cannot be read has already
    // thrown in load, so it is not replaced by a file with just this key.
    const IniText text = bytes ? decodeIniBytes(*bytes) : IniText{{}, m_newFileEncoding};
    IniDocument document(text.text, m_newFileLineEnd);
    document.setValue(section, key, value);
    store(file, encodeIniText(document.text(), text.encoding));
    return true;
  } catch (const ServiceError&) {
    return false;
  }
}

}  // namespace platform::ini
