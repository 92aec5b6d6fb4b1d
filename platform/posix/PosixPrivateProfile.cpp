#include "platform/posix/PosixPrivateProfile.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/ServiceError.h"
#include "platform/Unicode.h"
#include "platform/posix/FileContent.h"
#include "platform/posix/IniDocument.h"

namespace platform::posix {

namespace {

// The file's text, or nothing when it cannot be read.
std::optional<IniDocument> load(const std::string& file) {
  try {
    return IniDocument(decodeFileText(readAll(file)));
  } catch (const ServiceError&) {
    return std::nullopt;
  }
}

// The first `count` code points of UTF-8 text.
std::string firstCharacters(std::string_view text, std::size_t count) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (startsCharacter && characters++ == count) return std::string(text.substr(0, i));
  }
  return std::string(text);
}

std::size_t characterCount(std::string_view text) {
  std::size_t characters = 0;
  for (const char c : text)
    characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return characters;
}

bool breaksLines(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// Texts that would not read back as the same section, key and value.
bool writable(std::string_view section, std::string_view key, std::string_view value) {
  return !key.empty() && !breaksLines(section) && !breaksLines(key) && !breaksLines(value) &&
         section.find(']') == std::string_view::npos && key.find('=') == std::string_view::npos &&
         key.front() != ';' && key.front() != '[';
}

// The file that `path` names once every link on the way is followed, also when the last one leads to a
// file that does not exist yet; a write there leaves the links as they are.
std::string linkedFile(const std::string& path) {
  std::filesystem::path file(path);
  std::error_code error;
  // As many links as the system follows before it reports a loop.
  for (int link = 0; link < 40 && std::filesystem::is_symlink(file, error); ++link) {
    const std::filesystem::path target = std::filesystem::read_symlink(file, error);
    if (error) break;
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  return file.string();
}

// A file none of whose write-permission bits is set is read-only, as the read-only attribute on Windows,
// for root as well.
bool readOnly(const struct stat& status) {
  return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

std::string PosixPrivateProfile::readValue(std::string_view section, std::string_view key,
                                           std::string_view defaultText, std::size_t bufferSize,
                                           const std::string& file) {
  if (bufferSize == 0) return {};
  std::string value(defaultText);
  if (const auto document = load(file)) {
    if (const auto found = document->findSection(section)) {
      if (const auto line = document->findKey(*found, key)) value = document->entry(*line)->value;
    }
  }
  return firstCharacters(value, bufferSize - 1);
}

std::string PosixPrivateProfile::readSection(std::string_view section, std::size_t bufferSize,
                                             const std::string& file) {
  const auto document = load(file);
  if (!document || bufferSize < 2) return {};
  const auto found = document->findSection(section);
  if (!found) return {};
  std::string lines;
  for (const auto& line : document->sectionLines(*found)) {
    lines += line;
    lines += '\0';
  }
  // The buffer also holds the closing second NUL.
  if (characterCount(lines) + 1 <= bufferSize) return lines;
  return firstCharacters(lines, bufferSize - 2);
}

bool PosixPrivateProfile::writeValue(std::string_view section, std::string_view key, std::string_view value,
                                     const std::string& file) {
  if (!writable(section, key, value)) return false;
  const std::string target = linkedFile(file);
  struct stat status {};
  const bool exists = ::stat(target.c_str(), &status) == 0;
  if (exists && readOnly(status)) return false;
  std::optional<IniDocument> document = exists ? load(target) : IniDocument("");
  if (!document) return false;
  document->setValue(section, key, value);
  try {
    writeFileAtomically(target, document->text(), 0644);
    return true;
  } catch (const ServiceError&) {
    return false;
  }
}

}  // namespace platform::posix
