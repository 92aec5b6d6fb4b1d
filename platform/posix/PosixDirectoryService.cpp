#include "platform/posix/PosixDirectoryService.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/posix/FileAttributes.h"
#include "platform/posix/FolderListing.h"
#include "platform/posix/PosixDirectoryCursor.h"

namespace platform::posix {

std::unique_ptr<DirectoryCursor> PosixDirectoryService::open(const std::string& folder) {
  auto listing = openListing(AT_FDCWD, folder.c_str());
  if (!listing) return nullptr;
  return std::make_unique<PosixDirectoryCursor>(std::move(listing));
}

std::int32_t PosixDirectoryService::attributes(const std::string& path) {
  struct stat status {};
  // Before "::" the lookup ignores functions, so this names the scope of the constants, not the
  // method.
  if (::stat(path.c_str(), &status) != 0) return attributes::unreadable;
  return fileAttributes(status);
}

std::optional<FileIdentity> PosixDirectoryService::identity(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return fileIdentity(status);
}

std::optional<EntryIdentity> PosixDirectoryService::entryIdentity(const std::string& path) {
  const std::optional<FileIdentity> own = identity(path);
  if (!own) return std::nullopt;
  return EntryIdentity{*own, {}};
}

}  // namespace platform::posix
