/*
 * Asks Windows for the temporary folder, drops closing backslashes and creates the folder when
 * nothing is there.
 */
#include "platform/win32/Win32TempFolder.h"

#include <windows.h>

#include "platform/win32/WideText.h"
#include "platform/win32/Win32Error.h"

namespace platform::win32 {

std::string userTempFolder() {
  std::wstring buffer(MAX_PATH + 1, L'\0');
  DWORD length = ::GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
  // A length beyond the buffer is the size needed, NUL included; on success the NUL is not
  // counted.
  if (length > buffer.size()) {
    buffer.resize(length);
    length = ::GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
  }
  if (length == 0 || length > buffer.size()) throw lastError("Cannot find", "the temporary folder");
  buffer.resize(length);
  // Stops at three characters so that "C:\" stays a root; "C:" would mean the drive's current
  // folder.
  while (buffer.size() > 3 && buffer.back() == L'\\')
    buffer.pop_back();
  const std::string folder = toUtf8(buffer);
  const DWORD attributes = ::GetFileAttributesW(buffer.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (!::CreateDirectoryW(buffer.c_str(), nullptr))
      throw lastError("Cannot create the temporary folder", folder);
  } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    throw ServiceError(errors::pathNotFound, "The temporary folder \"" + folder + "\" is no folder");
  }
  return folder;
}

}  // namespace platform::win32
