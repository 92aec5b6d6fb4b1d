#include "platform/win32/Win32FileSystem.h"

#include <windows.h>

#include <chrono>
#include <functional>

#include "platform/AtomicFile.h"
#include "platform/DocumentFile.h"
#include "platform/ServiceError.h"
#include "platform/win32/ScopedHandle.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32AppendFile.h"
#include "platform/win32/Win32Drives.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32FileIdentity.h"
#include "platform/win32/Win32Path.h"
#include "platform/win32/Win32TempFolder.h"

namespace platform::win32 {

namespace {

bool isFolder(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The attributes of a plain file; a folder or a missing path fails as "file not found".
WIN32_FILE_ATTRIBUTE_DATA fileData(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(widePath(path).c_str(), GetFileExInfoStandard, &data))
    throw lastError("Cannot find", path);
  // The attribute query succeeds for a folder too, so the error code is supplied here instead of
  // being taken from GetLastError.
  if (isFolder(data.dwFileAttributes)) throw win32Error(ERROR_FILE_NOT_FOUND, "Cannot find the file", path);
  return data;
}

// "C:\data\\" becomes "C:\data", but "C:\" keeps its backslash, since "C:" alone means the current
// folder of that drive. A lone "\" stays as well, so the result is empty only for an empty path.
std::string withoutClosingSeparators(std::string path) {
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/') && path[path.size() - 2] != ':')
    path.pop_back();
  return path;
}

// Calls `visit` with each entry of the folder but "." and "..".
void forEachEntry(const std::string& folder, const std::function<void(const WIN32_FIND_DATAW&)>& visit) {
  // A drive root keeps its separator and gives "C:\\*", where Windows takes the doubled backslash
  // as one.
  const std::wstring pattern = widePath(withoutClosingSeparators(folder) + "\\*");
  WIN32_FIND_DATAW data{};
  FindHandle listing(::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                        nullptr, FIND_FIRST_EX_LARGE_FETCH));
  if (!listing.valid()) {
    if (::GetLastError() == ERROR_FILE_NOT_FOUND) return;  // an empty drive root
    throw lastError("Cannot list the folder", folder);
  }
  // The first entry is already in data when the listing opens, so it is visited before
  // FindNextFileW is called. The same buffer is refilled each round; a visitor must copy what it
  // wants to keep.
  do {
    const std::wstring_view name = data.cFileName;
    if (name != L"." && name != L"..") visit(data);
  } while (::FindNextFileW(listing.get(), &data));
}

// One walk serves both kinds: folders selects the subfolders when true and the files when false.
// The names come without their path, in the order the file system gives them.
std::vector<std::string> entryNames(const std::string& folder, bool folders) {
  std::vector<std::string> names;
  forEachEntry(folder, [&](const WIN32_FIND_DATAW& data) {
    if (isFolder(data.dwFileAttributes) == folders) names.push_back(toUtf8(data.cFileName));
  });
  return names;
}

// The other attributes stay as they are. A failure is not reported here; the deletion that follows
// then fails with its own error.
void clearReadOnly(const std::wstring& path, DWORD attributes) {
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
    ::SetFileAttributesW(path.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
}

// Removes a folder with all its content, read-only entries included. A link or junction inside goes as
// the link; what it leads to stays.
void removeTree(const std::string& folder) {
  // Works depth first, because RemoveDirectoryW accepts only an empty folder. The first failure
  // throws and ends the whole walk, so entries deleted before it stay deleted.
  forEachEntry(folder, [&](const WIN32_FIND_DATAW& data) {
    const std::string path = withoutClosingSeparators(folder) + "\\" + toUtf8(data.cFileName);
    const std::wstring wide = widePath(path);
    clearReadOnly(wide, data.dwFileAttributes);
    // Only a real folder is entered. A reparse point marked as a folder needs RemoveDirectoryW, as
    // DeleteFileW does not remove directories.
    if (isFolder(data.dwFileAttributes) && (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
      removeTree(path);
    } else if (isFolder(data.dwFileAttributes)) {
      if (!::RemoveDirectoryW(wide.c_str())) throw lastError("Cannot delete", path);
    } else if (!::DeleteFileW(wide.c_str())) {
      throw lastError("Cannot delete", path);
    }
  });
  const std::wstring wide = widePath(folder);
  clearReadOnly(wide, ::GetFileAttributesW(wide.c_str()));
  if (!::RemoveDirectoryW(wide.c_str())) throw lastError("Cannot delete the folder", folder);
}

FILETIME fileTimeOf(std::chrono::system_clock::time_point time) {
  // FILETIME counts 100 ns from 1 January 1601, 11 644 473 600 s before the Unix epoch.
  const auto sinceEpoch =
      std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
          time.time_since_epoch());
  const auto ticks = static_cast<std::uint64_t>(sinceEpoch.count() + 116'444'736'000'000'000LL);
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

void copyContent(HANDLE from, HANDLE to, const std::string& source, const std::string& target) {
  char buffer[65536];
  for (;;) {
    DWORD count = 0;
    if (!::ReadFile(from, buffer, sizeof buffer, &count, nullptr)) throw lastError("Cannot read", source);
    if (count == 0) return;
    for (DWORD done = 0; done < count;) {
      DWORD written = 0;
      if (!::WriteFile(to, buffer + done, count - done, &written, nullptr))
        throw lastError("Cannot write", target);
      done += written;
    }
  }
}

}  // namespace

bool Win32FileSystem::fileExists(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attributes = ::GetFileAttributesW(widePath(path).c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so it must be ruled out before the folder bit means
  // anything. A path that cannot be queried counts as not existing, whatever the reason.
  return attributes != INVALID_FILE_ATTRIBUTES && !isFolder(attributes);
}

bool Win32FileSystem::folderExists(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attributes = ::GetFileAttributesW(widePath(path).c_str());
  // The failure value would pass for a folder if it were not tested first.
  return attributes != INVALID_FILE_ATTRIBUTES && isFolder(attributes);
}

bool Win32FileSystem::isLink(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attributes = ::GetFileAttributesW(widePath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool Win32FileSystem::sameFile(const std::string& a, const std::string& b) {
  const auto first = fileIdentity(widePath(a));
  const auto second = fileIdentity(widePath(b));
  if (first && second) return *first == *second;
  return a == b;
}

std::string Win32FileSystem::tempFolder() {
  return userTempFolder();
}

std::uint64_t Win32FileSystem::fileSize(const std::string& path) {
  const WIN32_FILE_ATTRIBUTE_DATA data = fileData(path);
  // The size arrives in two 32-bit halves; widening the high one first keeps sizes from 4 GiB on
  // intact, so high 1 and low 0 give 4,294,967,296.
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::chrono::system_clock::time_point Win32FileSystem::dateLastModified(const std::string& path) {
  const FILETIME written = fileData(path).ftLastWriteTime;
  // FILETIME counts 100 ns from 1 January 1601, 11 644 473 600 s before the Unix epoch.
  const std::uint64_t ticks =
      (static_cast<std::uint64_t>(written.dwHighDateTime) << 32) | written.dwLowDateTime;
  // The offset is those seconds in ticks. 116,444,736,010,000,000 ticks leave 10,000,000, one
  // second after the Unix epoch; earlier times come out negative, hence the signed type.
  const auto sinceEpoch = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>(
      static_cast<std::int64_t>(ticks) - 116'444'736'000'000'000LL);
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

void Win32FileSystem::deleteFile(const std::string& path) {
  const std::wstring wide = widePath(path);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) throw lastError("Cannot delete", path);
  // DeleteFileW would report a folder as access denied; the check makes it "file not found"
  // instead.
  if (isFolder(attributes)) throw win32Error(ERROR_FILE_NOT_FOUND, "Cannot delete the file", path);
  clearReadOnly(wide, attributes);
  if (!::DeleteFileW(wide.c_str())) {
    // Saved before the attributes are put back, because that call can overwrite the last error. A
    // file that could not be deleted thus regains its read-only mark.
    const DWORD error = ::GetLastError();
    ::SetFileAttributesW(wide.c_str(), attributes);
    throw win32Error(error, "Cannot delete", path);
  }
}

void Win32FileSystem::deleteFolder(const std::string& path) {
  // Without its closing separator a link is addressed as the link itself, and the child paths are
  // built from a clean stem.
  const std::string folder = withoutClosingSeparators(path);
  const std::wstring wide = widePath(folder);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) throw lastError("Cannot delete", folder);
  // A file under this name is reported as "path not found" and left alone.
  if (!isFolder(attributes)) throw win32Error(ERROR_PATH_NOT_FOUND, "Cannot delete the folder", folder);
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    // A link to a folder goes as the link; what it leads to stays.
    if (!::RemoveDirectoryW(wide.c_str())) throw lastError("Cannot delete", folder);
    return;
  }
  removeTree(folder);
}

// MOVEFILE_COPY_ALLOWED lets a file go to another volume, where Windows copies it and then deletes
// the source.
void Win32FileSystem::moveFile(const std::string& from, const std::string& to) {
  // A file moved onto its own name is a move onto an existing file; a change of letter case is a move.
  if (from == to && fileExists(from))
    throw win32Error(ERROR_ALREADY_EXISTS, "Cannot move \"" + from + "\" to", to);
  // Without MOVEFILE_REPLACE_EXISTING an existing target refuses the move.
  if (!::MoveFileExW(widePath(from).c_str(), widePath(to).c_str(), MOVEFILE_COPY_ALLOWED))
    throw lastError("Cannot move \"" + from + "\" to", to);
}

void Win32FileSystem::copyFile(const std::string& from, const std::string& to, bool overwrite) {
  // Called only for its exception: a missing source or a folder is reported before the target is
  // touched.
  fileData(from);
  const auto source = fileIdentity(widePath(from));
  // A target that does not exist yet has no identity and so never equals the source. The check on
  // source keeps two unknown identities from passing for the same file.
  if (source && source == fileIdentity(widePath(to))) {
    // Overwriting the target would empty the source.
    throw ServiceError(errors::permissionDenied, "Cannot copy \"" + from + "\" onto itself");
  }
  // The last argument means "fail if the target exists", the reverse of overwrite.
  if (!::CopyFileW(widePath(from).c_str(), widePath(to).c_str(), overwrite ? FALSE : TRUE))
    throw lastError("Cannot copy \"" + from + "\" to", to);
}

void Win32FileSystem::copyToNewFile(const std::string& from, const std::string& to) {
  fileData(from);
  const FileHandle input(::CreateFileW(widePath(from).c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!input.valid()) throw lastError("Cannot open", from);
  // CREATE_NEW never opens what is there; with FILE_FLAG_OPEN_REPARSE_POINT no link is followed either.
  const std::wstring target = widePath(to);
  FileHandle output(::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!output.valid()) throw lastError("Cannot create", to);
  try {
    copyContent(input.get(), output.get(), from, to);
    FILETIME written{};
    if (!::GetFileTime(input.get(), nullptr, nullptr, &written) ||
        !::SetFileTime(output.get(), nullptr, nullptr, &written))
      throw lastError("Cannot date", to);
    if (!::FlushFileBuffers(output.get())) throw lastError("Cannot flush", to);
    if (!output.reset()) throw lastError("Cannot close", to);
  } catch (const ServiceError&) {
    output.reset();
    ::DeleteFileW(target.c_str());
    throw;
  }
}

void Win32FileSystem::replaceFile(const std::string& path, std::string_view content,
                                  std::chrono::system_clock::time_point modified) {
  writeFileAtomically(
      path, content, 0644, ExistingMode::keep, LinkHandling::writeThrough, [&](const std::string& temporary) {
        const FileHandle file(::CreateFileW(widePath(temporary).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                            OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        const FILETIME written = fileTimeOf(modified);
        if (!file.valid() || !::SetFileTime(file.get(), nullptr, nullptr, &written))
          throw lastError("Cannot date", path);
      });
}

void Win32FileSystem::createFolder(const std::string& path) {
  // Creates one level only: the parent must exist, and an existing folder is an error.
  if (!::CreateDirectoryW(widePath(path).c_str(), nullptr)) throw lastError("Cannot create the folder", path);
}

std::vector<std::string> Win32FileSystem::folderFiles(const std::string& folder) {
  return entryNames(folder, false);
}

std::vector<std::string> Win32FileSystem::subFolders(const std::string& folder) {
  return entryNames(folder, true);
}

std::vector<Drive> Win32FileSystem::drives() {
  return logicalDrives();
}

std::string Win32FileSystem::driveName(const std::string& path) {
  return driveNameOf(path);
}

std::unique_ptr<AppendFile> Win32FileSystem::openForAppend(const std::string& path) {
  return Win32AppendFile::open(path);
}

std::string Win32FileSystem::readFile(const std::string& path) {
  return readDocumentFile(path);
}

}  // namespace platform::win32
