/*
 * Loads and stores the bytes of INI files for the profile base class. Loading reads the whole file
 * and tells a missing one apart from one that cannot be read. Storing writes a temporary file
 * beside the target, flushes and closes it, and only then puts it in the target's place, so a
 * failed write leaves the old content untouched.
 */
#include "platform/win32/Win32PrivateProfile.h"

#include <windows.h>

#include "platform/win32/ScopedHandle.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Error.h"

namespace platform::win32 {

namespace {

// Deletes the temporary file unless the move took it.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::wstring path) : m_path(std::move(path)) {}
  ~TemporaryFile() {
    // An empty path means that there is nothing left to delete.
    if (!m_path.empty()) ::DeleteFileW(m_path.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::wstring& path() const { return m_path; }
  // Call it only once the file has its final name; before that it would leave the temporary file
  // behind.
  void keep() { m_path.clear(); }

 private:
  std::wstring m_path;
};

// Process id and tick count keep names apart between programs and over time, as in
// "a.ini.120-5000.tmp". Staying in the target's folder keeps both on one volume, which
// ReplaceFileW requires.
std::wstring temporaryName(const std::wstring& file) {
  return file + L"." + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(::GetTickCount64()) +
         L".tmp";
}

void writeAll(HANDLE file, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    // WriteFile takes a 32-bit count, so larger content goes out in pieces of at most 1 GiB.
    const DWORD chunk = bytes.size() > 1u << 30 ? 1u << 30 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) throw lastError("Cannot write", path);
    // Advances by what was really written, so a short write continues with the rest.
    bytes.remove_prefix(written);
  }
}

}  // namespace

Win32PrivateProfile::Win32PrivateProfile() : IniProfile(ini::IniEncoding::utf16LittleEndian, "\r\n") {}

std::optional<std::string> Win32PrivateProfile::load(const std::string& file) {
  const std::wstring path = toWide(file);
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD code = ::GetLastError();
    // A missing file or folder is no error here: nullopt tells the caller that there is no content
    // yet.
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return std::nullopt;
    throw win32Error(code, "Cannot read", file);
  }
  // Without this check, opening a folder would fail with a less direct message.
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    throw win32Error(ERROR_ACCESS_DENIED, "Cannot read", file);
  const FileHandle handle(::CreateFileW(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.valid()) throw lastError("Cannot open", file);
  std::string content;
  char buffer[65536];
  for (;;) {
    DWORD count = 0;
    if (!::ReadFile(handle.get(), buffer, sizeof buffer, &count, nullptr))
      throw lastError("Cannot read", file);
    if (count == 0) return content;
    content.append(buffer, count);
  }
}

void Win32PrivateProfile::store(const std::string& file, std::string_view bytes) {
  const std::wstring path = toWide(file);
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  // Checked up front, before a temporary file is created.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
    throw win32Error(ERROR_ACCESS_DENIED, "Cannot write", file);

  // Declared outside the block, so that on an exception the handle closes first and the file can
  // then be deleted.
  TemporaryFile temporary(temporaryName(path));
  {
    // CREATE_NEW refuses a name already in use, and the sharing mode of 0 keeps others out while
    // the content is incomplete. The handle closes at the end of the block, since an open one
    // without sharing would block the replacement.
    const FileHandle handle(::CreateFileW(temporary.path().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid()) throw lastError("Cannot create a temporary file for", file);
    writeAll(handle.get(), bytes, file);
    // Forces the content to disk before it takes the place of the old file.
    if (!::FlushFileBuffers(handle.get())) throw lastError("Cannot flush", file);
  }
  // ReplaceFileW keeps the file's attributes and security; a new file is moved into place.
  const bool replaced = attributes != INVALID_FILE_ATTRIBUTES
                            ? ::ReplaceFileW(path.c_str(), temporary.path().c_str(), nullptr,
                                             REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                            : ::MoveFileExW(temporary.path().c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH);
  // The exception leaves the temporary file to its destructor, which deletes it.
  if (!replaced) throw lastError("Cannot replace", file);
  temporary.keep();
}

}  // namespace platform::win32
