#include "platform/DocumentFile.h"

#include <windows.h>

#include <algorithm>

#include "platform/ServiceError.h"
#include "platform/win32/ScopedHandle.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Path.h"

namespace platform {

using win32::FileHandle;

std::string readDocumentFile(const std::string& path) {
  const std::wstring wide = win32::widePath(path);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) throw win32::lastError("Cannot read", path);
  // Opening a folder this way would fail with a bare access error; testing first gives a clearer
  // message.
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    throw ServiceError(errors::permissionDenied, path + " is not a file");
  // Full sharing lets the read succeed while others have the file open, if their own sharing
  // allows reading.
  const FileHandle file(::CreateFileW(wide.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) throw win32::lastError("Cannot read", path);
  std::string content;
  char buffer[65536];
  for (;;) {
    DWORD count = 0;
    if (!::ReadFile(file.get(), buffer, sizeof buffer, &count, nullptr))
      throw win32::lastError("Cannot read", path);
    // A successful read of zero bytes marks the end of the file.
    if (count == 0) return content;
    content.append(buffer, count);
  }
}

bool isReadOnlyFile(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(win32::widePath(path).c_str());
  // Missing files and folders count as not read-only. On folders Windows does not use this bit to
  // block writing.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string absoluteDocumentPath(const std::string& path) {
  std::wstring wide = win32::toWide(path);
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  // Called without a buffer, it returns the size with the closing NUL; the second call returns the
  // length without it. "C:\a.txt" gives 9, then 8.
  const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) throw win32::lastError("Cannot resolve", path);
  std::wstring full(size, L'\0');
  const DWORD length = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  // A length not below the size means that the result no longer fits, for instance because the
  // current folder changed between the calls.
  if (length == 0 || length >= size) throw win32::lastError("Cannot resolve", path);
  full.resize(length);
  return win32::toUtf8(full);
}

}  // namespace platform
