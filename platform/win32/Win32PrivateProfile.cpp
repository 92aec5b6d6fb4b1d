#include "platform/win32/Win32PrivateProfile.h"

#include "platform/AtomicFile.h"
#include "platform/DocumentFile.h"
#include "platform/ServiceError.h"

namespace platform::win32 {

Win32PrivateProfile::Win32PrivateProfile() : IniProfile(ini::IniEncoding::utf16LittleEndian, "\r\n") {}

std::optional<std::string> Win32PrivateProfile::load(const std::string& file) {
  try {
    return readDocumentFile(file);
  } catch (const ServiceError& error) {
    if (error.number() == errors::fileNotFound || error.number() == errors::pathNotFound) return std::nullopt;
    throw;
  }
}

// Replaced all at once; a read-only file refuses the replace and stays as it was, a link is written
// through.
void Win32PrivateProfile::store(const std::string& file, std::string_view bytes) {
  writeFileAtomically(file, bytes, 0644, ExistingMode::keep, LinkHandling::writeThrough);
}

}  // namespace platform::win32
