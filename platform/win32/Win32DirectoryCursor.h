#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/DirectoryService.h"
#include "platform/win32/ScopedHandle.h"

namespace platform::win32 {

// One open FindFirstFileExW listing. The attribute bits are the listing's own, as Windows gives them (a
// link or junction shows FILE_ATTRIBUTE_REPARSE_POINT beside its folder bit). No entry is opened: an
// entry's identity is the listed folder's (opened once) with the entry's name.
class Win32DirectoryCursor : public DirectoryCursor {
 public:
  // `folder` is the listed folder's wide path with its closing "\"; `first` the entry that the open found.
  Win32DirectoryCursor(FindHandle listing, std::wstring folder, const WIN32_FIND_DATAW& first);
  explicit Win32DirectoryCursor(std::wstring folder);  // a listing without entries (an empty drive root)

  bool next(DirectoryEntry& entry) override;
  bool nextWith(EntryDetail detail, DirectoryEntry& entry) override;
  std::optional<FileIdentity> folderIdentity() override;
  std::optional<EntryIdentity> entryIdentity(const DirectoryEntry& entry) override;

 private:
  FindHandle m_listing;
  std::wstring m_folder;
  WIN32_FIND_DATAW m_data{};
  bool m_pending = false;
  std::optional<std::optional<FileIdentity>> m_folderIdentity;  // once read
};

}  // namespace platform::win32
