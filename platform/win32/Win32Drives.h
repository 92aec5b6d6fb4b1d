#pragma once

#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace platform::win32 {

// The logical drives with the drive types of the scripting runtime (1 removable, 2 fixed, 3 network,
// 4 CD-ROM, 5 RAM disk, 0 unknown); a network drive's share name from WNetGetConnectionW.
std::vector<Drive> logicalDrives();

// The drive part of a path: "C:" of "C:\x", "\\server\share" of "\\server\share\x"; else "".
std::string driveNameOf(const std::string& path);

}  // namespace platform::win32
