#pragma once

#include <string>
#include <string_view>

#include "platform/ServiceError.h"

namespace platform::posix {

// The ServiceError for a failed system call on `path`: errno mapped to the Windows error numbers
// (53 file not found, 76 path not found, 58 exists, 70 permission denied, 57 other I/O errors).
ServiceError errnoError(int error, std::string_view action, const std::string& path);

}  // namespace platform::posix
