#pragma once

#include <string>

namespace platform::win32 {

// The user's temporary folder (GetTempPathW: %TMP%, %TEMP%, %USERPROFILE% or the Windows folder),
// without a closing separator; created when missing. Throws ServiceError when it cannot be made, or
// when it is no folder.
std::string userTempFolder();

}  // namespace platform::win32
