#pragma once

#include <windows.h>

#include <string>

#include "platform/DirectoryService.h"
#include "platform/win32/ScopedHandle.h"

namespace platform::win32 {

// One open FindFirstFileExW listing. The attribute bits are the listing's own, as Windows gives them (a
// link or junction shows FILE_ATTRIBUTE_REPARSE_POINT beside its folder bit); the identity is read for
// folders only, links followed, since only the folder walk needs it.
class Win32DirectoryCursor : public DirectoryCursor {
 public:
  // `folder` is the listed folder's wide path with its closing "\"; `first` the entry that the open found.
  Win32DirectoryCursor(FindHandle listing, std::wstring folder, const WIN32_FIND_DATAW& first);
  Win32DirectoryCursor() = default;  // a listing without entries (an empty drive root)

  bool next(DirectoryEntry& entry) override;
  bool nextWith(EntryDetail detail, DirectoryEntry& entry) override;

 private:
  FindHandle m_listing;
  std::wstring m_folder;
  WIN32_FIND_DATAW m_data{};
  bool m_pending = false;
};

}  // namespace platform::win32
