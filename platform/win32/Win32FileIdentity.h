#pragma once

#include <optional>
#include <string>

#include "platform/DirectoryService.h"

namespace platform::win32 {

// The identity of what the path names, links followed: volume serial number and file index. nullopt
// when it cannot be opened.
std::optional<FileIdentity> fileIdentity(const std::wstring& path);

}  // namespace platform::win32
