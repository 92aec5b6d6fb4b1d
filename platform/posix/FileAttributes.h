#pragma once

#include <sys/stat.h>

#include <cstdint>

#include "platform/DirectoryService.h"

namespace platform::posix {

// The Windows attribute bits of a file's status: folder 16, else archive 32; read-only 1 when no
// write-permission bit is set at all.
std::int32_t fileAttributes(const struct stat& status);
FileIdentity fileIdentity(const struct stat& status);

}  // namespace platform::posix
