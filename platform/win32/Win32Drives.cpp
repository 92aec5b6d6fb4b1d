/*
 * Builds the list of drives and finds the drive part of a path. The list comes from the system's
 * drive bit mask: each set bit becomes a letter and a type number, and only a network drive is
 * asked for its share. The path function works on the text alone and touches no disk, so it also
 * answers for drives and shares that do not exist.
 */
#include "platform/win32/Win32Drives.h"

#include <windows.h>
#include <winnetwk.h>

#include <cctype>

#include "platform/win32/WideText.h"

namespace platform::win32 {

namespace {

std::int32_t driveType(UINT type) {
  switch (type) {
    case DRIVE_REMOVABLE:
      return 1;
    case DRIVE_FIXED:
      return 2;
    case DRIVE_REMOTE:
      return 3;
    case DRIVE_CDROM:
      return 4;
    case DRIVE_RAMDISK:
      return 5;
    default:
      return 0;
  }
}

// A share name that outgrows MAX_PATH comes back as ERROR_MORE_DATA with the needed length in
// size, so the second call fits. Any other failure gives an empty name.
std::string shareName(const std::wstring& device) {
  std::wstring buffer(MAX_PATH, L'\0');
  DWORD size = static_cast<DWORD>(buffer.size());
  DWORD result = ::WNetGetConnectionW(device.c_str(), buffer.data(), &size);
  if (result == ERROR_MORE_DATA) {
    buffer.resize(size);
    result = ::WNetGetConnectionW(device.c_str(), buffer.data(), &size);
  }
  return result == NO_ERROR ? toUtf8(buffer.c_str()) : std::string();
}

bool isSeparator(char c) {
  return c == '\\' || c == '/';
}

}  // namespace

std::vector<Drive> logicalDrives() {
  std::vector<Drive> drives;
  const DWORD mask = ::GetLogicalDrives();
  for (int index = 0; index < 26; ++index) {
    // Bit 0 stands for A, so a mask of 0b1100 yields C and D.
    if ((mask & (1u << index)) == 0) continue;
    const wchar_t letter = static_cast<wchar_t>(L'A' + index);
    const std::wstring device{letter, L':'};
    Drive drive;
    drive.letter = std::string(1, static_cast<char>('A' + index));
    // GetDriveTypeW wants the root with its closing backslash, while WNetGetConnectionW takes the
    // bare "C:".
    drive.type = driveType(::GetDriveTypeW((device + L'\\').c_str()));
    if (drive.type == 3) drive.shareName = shareName(device);
    drives.push_back(drive);
  }
  return drives;
}

std::string driveNameOf(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    return path.substr(0, 2);
  if (path.size() < 3 || !isSeparator(path[0]) || !isSeparator(path[1])) return {};
  const std::size_t server = path.find_first_of("\\/", 2);
  // "\\server" without a share and "\\\x" without a server have no drive part.
  if (server == std::string::npos || server == 2) return {};
  const std::size_t share = path.find_first_of("\\/", server + 1);
  if (share == server + 1) return {};
  // Without a further separator share is npos, and substr then returns the whole path.
  return path.substr(0, share);
}

}  // namespace platform::win32
