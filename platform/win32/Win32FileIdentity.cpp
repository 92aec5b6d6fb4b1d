/*
 * Opens a path just far enough to read its volume serial number and file index, which together
 * tell whether two paths reach the same file or folder.
 */
#include "platform/win32/Win32FileIdentity.h"

#include <windows.h>

#include "platform/win32/ScopedHandle.h"

namespace platform::win32 {

std::optional<FileIdentity> fileIdentity(const std::wstring& path) {
  // No access right beyond the attributes, every sharing mode, and folders opened too.
  const FileHandle handle(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle.valid()) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  // A failed query also gives nullopt, so callers see one "unknown" result.
  if (!::GetFileInformationByHandle(handle.get(), &information)) return std::nullopt;
  FileIdentity identity;
  identity.device = information.dwVolumeSerialNumber;
  // The cast comes before the shift because a 32-bit value cannot be shifted by 32; high 1 and low
  // 2 give 0x100000002.
  identity.inode = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
  return identity;
}

}  // namespace platform::win32
