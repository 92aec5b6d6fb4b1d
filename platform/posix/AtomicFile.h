#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace platform::posix {

// Replaces the file's content at once: writes a temporary file in the same folder, flushes it and renames
// it over `path`. The file gets `mode`, or keeps the mode it has when `existing` says so. Throws
// ServiceError.
enum class ExistingMode { keep, replace };
void writeFileAtomically(const std::string& path, std::string_view content, mode_t mode,
                         ExistingMode existing = ExistingMode::keep);

}  // namespace platform::posix
