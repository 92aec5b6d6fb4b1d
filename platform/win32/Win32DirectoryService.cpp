#include "platform/win32/Win32DirectoryService.h"

#include <windows.h>

#include "platform/win32/WideText.h"
#include "platform/win32/Win32DirectoryCursor.h"
#include "platform/win32/Win32FileIdentity.h"
#include "platform/win32/Win32Path.h"

namespace platform::win32 {

namespace {

std::wstring withClosingSeparator(std::wstring folder) {
  // "C:\a" becomes "C:\a\", but "D:" stays as it is: it means the current folder of that drive,
  // while "D:\" would mean its root.
  if (folder.empty() || (folder.back() != L'\\' && folder.back() != L':')) folder += L'\\';
  return folder;
}

}  // namespace

std::unique_ptr<DirectoryCursor> Win32DirectoryService::open(const std::string& folder) {
  const std::wstring wideFolder = withClosingSeparator(widePath(folder));
  WIN32_FIND_DATAW first{};
  FindHandle listing(::FindFirstFileExW((wideFolder + L'*').c_str(), FindExInfoBasic, &first,
                                        FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
  if (!listing.valid()) {
    // A drive root has no "." and "..", so an empty one lists nothing at all.
    const bool nothingFound = ::GetLastError() == ERROR_FILE_NOT_FOUND;
    const DWORD attributes = ::GetFileAttributesW(wideFolder.c_str());
    if (nothingFound && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      return std::make_unique<Win32DirectoryCursor>(wideFolder);
    return nullptr;
  }
  return std::make_unique<Win32DirectoryCursor>(std::move(listing), wideFolder, first);
}

std::int32_t Win32DirectoryService::attributes(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(widePath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return attributes::unreadable;
  return static_cast<std::int32_t>(attributes);
}

std::optional<FileIdentity> Win32DirectoryService::identity(const std::string& path) {
  return fileIdentity(widePath(path));
}

std::optional<EntryIdentity> Win32DirectoryService::entryIdentity(const std::string& path) {
  const std::wstring wide = widePath(path);
  const std::size_t nameStart = wide.find_last_of(L'\\');
  if (nameStart == std::wstring::npos || nameStart + 1 == wide.size()) return std::nullopt;
  // The name as the folder's listing spells it, whatever the spelling of the path (case, a short name).
  WIN32_FIND_DATAW found{};
  const FindHandle listing(
      ::FindFirstFileExW(wide.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0));
  if (!listing.valid()) return std::nullopt;
  const std::optional<FileIdentity> folder = fileIdentity(wide.substr(0, nameStart + 1));
  if (!folder) return std::nullopt;
  return EntryIdentity{*folder, toUtf8(found.cFileName)};
}

}  // namespace platform::win32
