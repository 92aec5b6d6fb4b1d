/*
 * Opens a file that can only grow and writes bytes to its end. The open checks what it got before
 * handing out an object, and an instance then takes writes until it is closed. Failures are thrown
 * with the path in the message.
 */
#include "platform/win32/Win32AppendFile.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Path.h"

namespace platform::win32 {

std::unique_ptr<Win32AppendFile> Win32AppendFile::open(const std::string& path) {
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself instead of what it leads to, so it can be refused.
  FileHandle file(::CreateFileW(widePath(path).c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.valid()) throw lastError("Cannot open for appending", path);
  // The attributes come from the open handle rather than the path, so they describe the very file
  // that will be written, even if the path is changed meanwhile.
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(file.get(), &information)) throw lastError("Cannot examine", path);
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    throw ServiceError(errors::permissionDenied,
                       "Cannot open for appending \"" + path + "\": the path is a link or junction");
  }
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    throw ServiceError(errors::permissionDenied,
                       "Cannot open for appending \"" + path + "\": it is a folder");
  }
  return std::unique_ptr<Win32AppendFile>(new Win32AppendFile(std::move(file), path));
}

void Win32AppendFile::write(std::string_view bytes) {
  if (!m_file.valid()) throw ServiceError(errors::ioError, "Cannot write \"" + m_path + "\": it is closed");
  while (!bytes.empty()) {
    // WriteFile counts in a DWORD, so 3 GiB goes out as three pieces of 1 GiB.
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(m_file.get(), bytes.data(), piece, &written, nullptr))
      throw lastError("Cannot write", m_path);
    bytes.remove_prefix(written);
  }
}

void Win32AppendFile::close() {
  // A second close does nothing. The reset below empties the handle even when closing fails, so
  // later writes throw.
  if (!m_file.valid()) return;
  if (!m_file.reset()) throw lastError("Cannot close", m_path);
}

}  // namespace platform::win32
