/*
 * Keeps settings as keys of one INI file below the user's configuration folder. Reading and
 * writing take different ways: a read parses the file afresh and returns the value as written, a
 * write goes through the private-profile service. Both derive file and section name from the same
 * two helpers, and must keep doing so to find each other's values. A read falls back to the
 * caller's default where a write throws.
 */
#include "platform/posix/PosixSettingsStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/ServiceError.h"
#include "platform/Text.h"
#include "platform/ini/IniDocument.h"
#include "platform/ini/IniText.h"
#include "platform/posix/ErrnoError.h"
#include "platform/posix/FileContent.h"

namespace platform::posix {

namespace {

// A relative or empty XDG_CONFIG_HOME counts as unset: with "cfg" there and HOME "/home/me" the
// result is "/home/me/.config".
std::optional<std::string> configHome() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config);
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config";
  return std::nullopt;
}

// The name has to be exactly one path component; ".." or a slash would lead out of the
// configuration folder.
bool usableFolderName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Creates each missing folder of the absolute path.
void createFolders(const std::string& path) {
  // The search starts at 1 to pass over the root: "/a/b" makes "/a", then "/a/b" when no further
  // slash is found. Folders that already exist keep their mode.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
      throw errnoError(errno, "Cannot create the folder", folder);
    if (slash == std::string::npos) return;
  }
}

}  // namespace

PosixSettingsStore::PosixSettingsStore(std::string applicationName, std::shared_ptr<PrivateProfile> profile)
    : m_applicationName(std::move(applicationName)), m_profile(std::move(profile)) {}

std::optional<std::string> PosixSettingsStore::settingsFile() const {
  const auto home = configHome();
  if (!home || !usableFolderName(m_applicationName)) return std::nullopt;
  return *home + "/" + m_applicationName + "/settings.ini";
}

std::string PosixSettingsStore::get(std::string_view application, std::string_view section,
                                    std::string_view key, std::string_view defaultValue) {
  const auto file = settingsFile();
  if (!file) return std::string(defaultValue);
  // Read as written, not through the private-profile rules, which would trim blanks and strip quotes.
  try {
    const ini::IniDocument document(ini::decodeIniBytes(readAll(*file)).text, "\n");
    // A missing section and a missing key both end at the default.
    if (const auto found = document.findSection(iniSection(application, section))) {
      if (auto value = document.writtenValue(*found, key)) return std::move(*value);
    }
  } catch (const ServiceError&) {
    // A settings file that cannot be read holds no settings.
  }
  return std::string(defaultValue);
}

void PosixSettingsStore::save(std::string_view application, std::string_view section, std::string_view key,
                              std::string_view value) {
  const auto file = settingsFile();
  if (!file)
    throw ServiceError(errors::pathNotFound,
                       "No folder for the settings: neither XDG_CONFIG_HOME nor HOME is set");
  // The path is absolute, so there is a slash to cut at; the folder has to exist before the
  // profile writes the file.
  createFolders(file->substr(0, file->rfind('/')));
  // The profile reports failure by its result; it becomes an exception because save returns
  // nothing.
  if (!m_profile->writeValue(iniSection(application, section), key, value, *file)) {
    throw ServiceError(errors::permissionDenied,
                       "Cannot write the setting \"" + std::string(key) + "\" to \"" + *file + "\"");
  }
}

// For the application "App", ("APP", "Window") becomes "Window" and ("Other", "Window") becomes
// "Other/Window".
std::string PosixSettingsStore::iniSection(std::string_view application, std::string_view section) const {
  if (equalsIgnoringCase(application, m_applicationName)) return std::string(section);
  return std::string(application) + "/" + std::string(section);
}

}  // namespace platform::posix
