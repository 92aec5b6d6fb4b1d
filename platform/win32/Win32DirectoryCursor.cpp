#include "platform/win32/Win32DirectoryCursor.h"

#include "platform/win32/WideText.h"
#include "platform/win32/Win32FileIdentity.h"

namespace platform::win32 {

Win32DirectoryCursor::Win32DirectoryCursor(FindHandle listing, std::wstring folder,
                                           const WIN32_FIND_DATAW& first)
    : m_listing(std::move(listing)), m_folder(std::move(folder)), m_data(first), m_pending(true) {}

Win32DirectoryCursor::Win32DirectoryCursor(std::wstring folder) : m_folder(std::move(folder)) {}

bool Win32DirectoryCursor::next(DirectoryEntry& entry) {
  return nextWith(EntryDetail::all, entry);
}

bool Win32DirectoryCursor::nextWith(EntryDetail detail, DirectoryEntry& entry) {
  if (!m_pending) {
    if (!m_listing.valid() || !::FindNextFileW(m_listing.get(), &m_data)) return false;
  }
  m_pending = false;
  entry.name = toUtf8(m_data.cFileName);
  entry.identity.reset();
  if (detail == EntryDetail::name) {
    entry.attributes = 0;
    return true;
  }
  entry.attributes = static_cast<std::int32_t>(m_data.dwFileAttributes);
  const bool folder = (m_data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const bool selfOrParent = entry.name == "." || entry.name == "..";
  if (detail == EntryDetail::all && folder && !selfOrParent)
    entry.identity = fileIdentity(m_folder + m_data.cFileName);
  return true;
}

std::optional<FileIdentity> Win32DirectoryCursor::folderIdentity() {
  if (!m_folderIdentity) m_folderIdentity = fileIdentity(m_folder);
  return *m_folderIdentity;
}

std::optional<EntryIdentity> Win32DirectoryCursor::entryIdentity(const DirectoryEntry& entry) {
  const std::optional<FileIdentity> folder = folderIdentity();
  if (!folder) return std::nullopt;
  return EntryIdentity{*folder, entry.name};
}

}  // namespace platform::win32
