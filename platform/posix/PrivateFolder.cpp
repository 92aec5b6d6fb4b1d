/*
 * Creates or checks a folder in two passes: by path, which gives a precise refusal for a link or
 * non-folder, then through an open descriptor, on which owner and mode are settled. Returning
 * without an exception means that the folder passed both.
 */
#include "platform/posix/PrivateFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/ServiceError.h"
#include "platform/posix/ErrnoError.h"
#include "platform/posix/FileDescriptor.h"

namespace platform::posix {

namespace {

ServiceError unsafeFolder(const std::string& path, const std::string& why) {
  return ServiceError(errors::permissionDenied, "The folder \"" + path + "\" is not safe: " + why);
}

}  // namespace

void ensurePrivateFolder(const std::string& path) {
  if (path.empty() || path.front() != '/') throw unsafeFolder(path, "it is not an absolute path");
  // An existing entry is no error yet; the steps below judge it.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
    throw errnoError(errno, "Cannot create the folder", path);

  struct stat status {};
  // lstat examines the link itself, where stat would follow it.
  if (::lstat(path.c_str(), &status) != 0) throw errnoError(errno, "Cannot examine the folder", path);
  if (S_ISLNK(status.st_mode)) throw unsafeFolder(path, "it is a symbolic link");
  if (!S_ISDIR(status.st_mode)) throw unsafeFolder(path, "it is not a folder");

  // Checked again on the opened folder, so a swap after the lstat cannot slip through.
  FileDescriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder.valid()) throw errnoError(errno, "Cannot open the folder", path);
  if (::fstat(folder.get(), &status) != 0) throw errnoError(errno, "Cannot examine the folder", path);
  if (status.st_uid != ::getuid()) throw unsafeFolder(path, "it belongs to another user");
  // The mask includes the setuid, setgid and sticky bits, so 02700 is reset just as 0755 is.
  if ((status.st_mode & 07777) != 0700 && ::fchmod(folder.get(), 0700) != 0) {
    throw errnoError(errno, "Cannot restrict the folder", path);
  }
}

}  // namespace platform::posix
