/*
 * Saves a file through a temporary sibling using Win32 calls. TemporaryFile creates the sibling,
 * and its write() also flushes and closes it, so that the caller's hook and the final replacement
 * can open it. The target is then replaced if it exists, or the temporary file is moved to its
 * name if not. Until keep() is called, an exception makes the destructor delete the temporary
 * file.
 */
#include "edgesim/AtomicFile.h"

#include <windows.h>

#include <atomic>
#include <filesystem>

#include "platform/win32/WideText.h"
#include "platform/win32/Win32Error.h"
#include "solidedge/automation/Failure.h"

namespace edgesim {
namespace {

[[noreturn]] void failWith(DWORD error, const std::string& path, const std::string& step) {
  // A sharing violation, as when another program holds the file open, is reported as denied access
  // along with missing rights and write protection.
  const std::int32_t code =
      error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT || error == ERROR_SHARING_VIOLATION
          ? solidedge::codes::accessDenied
          : solidedge::codes::fail;
  throw solidedge::Failure(
      code, "Cannot save " + path + ": " + step + ": " + platform::win32::systemMessage(error));
}

// The temporary file beside the target, removed again unless it replaced the target.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& target) {
    // Shared by the saves of this process; together with the process id it keeps simultaneous
    // saves apart. In process 4120 the first save, of a.dft, uses .a.dft.4120.0.tmp.
    static std::atomic<unsigned> counter{0};
    const std::wstring name = L"." + target.filename().wstring() + L"." +
                              std::to_wstring(GetCurrentProcessId()) + L"." + std::to_wstring(counter++) +
                              L".tmp";
    m_path = target.parent_path() / name;
    // CREATE_NEW fails on an existing name instead of overwriting it, and the share mode of 0
    // keeps others from opening the file while it is written.
    m_handle =
        CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Throwing from the constructor means the destructor does not run, so a file that already had
    // this name is not deleted.
    if (m_handle == INVALID_HANDLE_VALUE)
      failWith(GetLastError(), target.string(), "creating a temporary file");
  }
  ~TemporaryFile() {
    // The handle must go first: it was opened without delete sharing, so DeleteFileW would fail
    // while it is open.
    if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
    if (!m_kept) DeleteFileW(m_path.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Can be used once per object, because it closes the handle at its end.
  void write(const std::string& content, const std::string& target) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
      DWORD written = 0;
      // WriteFile takes a 32-bit count, so larger content goes in pieces of at most 1 GiB: 2.5 GiB
      // is asked for as 1, 1 and 0.5.
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, 1u << 30));
      if (!WriteFile(m_handle, data, chunk, &written, nullptr)) failWith(GetLastError(), target, "writing");
      data += written;
      left -= written;
    }
    if (!FlushFileBuffers(m_handle)) failWith(GetLastError(), target, "flushing");
    const HANDLE handle = m_handle;
    // Cleared before closing, so that the destructor does not close the handle a second time if
    // CloseHandle fails.
    m_handle = INVALID_HANDLE_VALUE;
    if (!CloseHandle(handle)) failWith(GetLastError(), target, "closing");
  }
  const std::filesystem::path& path() const { return m_path; }
  void keep() { m_kept = true; }

 private:
  std::filesystem::path m_path;
  HANDLE m_handle = INVALID_HANDLE_VALUE;
  bool m_kept = false;
};

// A link is saved through: the file that it names is replaced and the link stays.
std::filesystem::path resolvedTarget(const std::string& path) {
  const std::filesystem::path given(platform::win32::toWide(path));
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(given, error);
  return error ? given : resolved;
}

}  // namespace

// ReplaceFileW keeps the replaced file's attributes and security; a new file is moved into place.
void writeAtomically(const std::string& requestedPath, const std::string& content,
                     const std::function<void(const std::string& temporaryPath)>& beforeReplace) {
  const std::filesystem::path target = resolvedTarget(requestedPath);
  TemporaryFile temporary(target);
  temporary.write(content, requestedPath);
  if (beforeReplace) beforeReplace(platform::win32::toUtf8(temporary.path().wstring()));
  // ReplaceFileW needs an existing target, hence the two ways. The move is not given
  // MOVEFILE_REPLACE_EXISTING, so a file that appears after this check makes the save fail instead
  // of being overwritten.
  const bool exists = GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES;
  const BOOL replaced = exists
                            ? ReplaceFileW(target.c_str(), temporary.path().c_str(), nullptr,
                                           REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                            : MoveFileExW(temporary.path().c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
  if (!replaced) failWith(GetLastError(), requestedPath, "replacing the file");
  temporary.keep();
}

}  // namespace edgesim
