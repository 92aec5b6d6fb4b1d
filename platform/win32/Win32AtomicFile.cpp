#include "platform/AtomicFile.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <random>

#include "platform/win32/ScopedHandle.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Path.h"

// The atomic replace on Win32: a temporary file beside the target, flushed, then ReplaceFileW, which keeps
// the replaced file's attributes, security and creation time (MoveFileExW for a new file, or where the
// old file's attributes are not to be kept). Modes are POSIX's; here a mode without any write bit makes a
// new file read-only. A read-only file refuses the replace and stays as it was.
namespace platform {

namespace {

using win32::FileHandle;

[[noreturn]] void failSaving(const std::string& path, const std::string& step) {
  throw win32::lastError("Cannot save (" + step + ")", path);
}

std::wstring withoutExtendedPrefix(const std::wstring& path) {
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + path.substr(8);
  if (path.rfind(L"\\\\?\\", 0) == 0) return path.substr(4);
  return path;
}

// A link is saved through: the file that it names is replaced and the link stays.
std::wstring resolvedTarget(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
  const FileHandle file(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return path;
  std::wstring target(MAX_PATH, L'\0');
  DWORD length = ::GetFinalPathNameByHandleW(file.get(), target.data(), static_cast<DWORD>(target.size()), 0);
  if (length >= target.size()) {
    target.resize(length + 1);
    length = ::GetFinalPathNameByHandleW(file.get(), target.data(), static_cast<DWORD>(target.size()), 0);
  }
  if (length == 0 || length >= target.size()) return path;
  target.resize(length);
  return target;
}

std::wstring folderOf(const std::wstring& path) {
  const auto separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

std::wstring nameOf(const std::wstring& path) {
  const auto separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

// The name cut to `room` UTF-16 units, never between the two halves of a surrogate pair, so that a name
// near the length limit leaves room for the temporary file's dot and suffix.
std::wstring shortenedName(std::wstring name, std::size_t room) {
  if (name.size() <= room) return name;
  if (room > 0 && name[room] >= 0xDC00 && name[room] <= 0xDFFF) --room;
  name.resize(room);
  return name;
}

// The temporary file beside the target, removed again unless it replaced the target.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::wstring& target, const std::string& targetText) {
    static std::atomic<unsigned> sequence{0};
    std::random_device random;
    for (int attempt = 0; attempt < 100 && !m_file.valid(); ++attempt) {
      const std::wstring suffix = L"." + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(random() ^ sequence++) + L".tmp";
      m_path = folderOf(target) + L"." + shortenedName(nameOf(target), 255 - 1 - suffix.size()) + suffix;
      m_file = FileHandle(::CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
      if (!m_file.valid() && ::GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (!m_file.valid()) failSaving(targetText, "creating a temporary file");
  }
  ~TemporaryFile() {
    m_file.reset();
    if (!m_kept) ::DeleteFileW(m_path.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  HANDLE handle() const { return m_file.get(); }
  const std::wstring& path() const { return m_path; }
  void closeFile(const std::string& targetText) {
    if (!m_file.reset()) failSaving(targetText, "closing");
  }
  void keep() { m_kept = true; }

 private:
  FileHandle m_file;
  std::wstring m_path;
  bool m_kept = false;
};

void writeAll(HANDLE file, std::string_view content, const std::string& path) {
  while (!content.empty()) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, content.data(), piece, &written, nullptr)) failSaving(path, "writing");
    content.remove_prefix(written);
  }
}

}  // namespace

void writeFileAtomically(const std::string& requestedPath, std::string_view content, std::uint32_t mode,
                         ExistingMode existing, LinkHandling links, const BeforeReplace& beforeReplace,
                         Durability durability) {
  const std::wstring requested = win32::widePath(requestedPath);
  const std::wstring target = links == LinkHandling::writeThrough ? resolvedTarget(requested) : requested;
  const std::string path = win32::toUtf8(withoutExtendedPrefix(target));
  TemporaryFile temporary(target, path);
  writeAll(temporary.handle(), content, path);
  const bool flushed = durability == Durability::flushed;
  if (flushed && !::FlushFileBuffers(temporary.handle())) failSaving(path, "flushing");
  temporary.closeFile(path);
  const DWORD existingAttributes = ::GetFileAttributesW(target.c_str());
  const bool exists = existingAttributes != INVALID_FILE_ATTRIBUTES;
  if ((!exists || existing == ExistingMode::replace) && (mode & 0222) == 0)
    ::SetFileAttributesW(temporary.path().c_str(), FILE_ATTRIBUTE_READONLY);
  if (beforeReplace) beforeReplace(win32::toUtf8(withoutExtendedPrefix(temporary.path())));
  if (exists && (existingAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
    throw win32::win32Error(ERROR_ACCESS_DENIED, "Cannot save (replacing the read-only file)", path);
  }
  const BOOL replaced =
      exists && existing == ExistingMode::keep
          ? ::ReplaceFileW(target.c_str(), temporary.path().c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                           nullptr, nullptr)
          : ::MoveFileExW(temporary.path().c_str(), target.c_str(),
                          MOVEFILE_REPLACE_EXISTING | (flushed ? MOVEFILE_WRITE_THROUGH : 0));
  if (!replaced) failSaving(path, "replacing the file");
  temporary.keep();
}

}  // namespace platform
