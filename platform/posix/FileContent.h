#pragma once

#include <string>
#include <string_view>

namespace platform::posix {

// Writes all bytes to the descriptor, resuming after interrupts and short writes; throws ServiceError
// naming `path`.
void writeAll(int fd, std::string_view bytes, const std::string& path);

// Reads the whole file (opened with O_RDONLY | O_CLOEXEC | extraFlags); throws ServiceError.
std::string readAll(const std::string& path, int extraFlags = 0);

}  // namespace platform::posix
