#pragma once

#include <string>

namespace platform::posix {

// Makes `path` a folder that only this user can enter: creates it with mode 0700 when missing, refuses
// (ServiceError) a link, a non-folder or a folder of another user, and tightens an own folder to 0700.
void ensurePrivateFolder(const std::string& path);

}  // namespace platform::posix
