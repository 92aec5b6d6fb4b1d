/*
 * Turns an errno into a ServiceError: the number comes from the errno, for ENOENT also from a look
 * at the parent folder, and the text has the form: Cannot open "/a/b": No such file or directory.
 */
#include "platform/posix/ErrnoError.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace platform::posix {

namespace {

bool parentFolderExists(const std::string& path) {
  const auto slash = path.find_last_of('/');
  // A bare name lies in the current folder, which is taken to exist. "/x" has the parent "/", and
  // "/a/b" has "/a".
  if (slash == std::string::npos) return true;
  const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
  struct stat status {};
  return ::stat(parent.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::int32_t errorNumber(int error, const std::string& path) {
  switch (error) {
    case ENOENT:
      return parentFolderExists(path) ? errors::fileNotFound : errors::pathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return errors::pathNotFound;
    case EEXIST:
    case ENOTEMPTY:
      return errors::fileExists;
    case EACCES:
    case EPERM:
    case EROFS:
    case ELOOP:
    case EISDIR:
    case ETXTBSY:
      return errors::permissionDenied;
    default:
      return errors::ioError;
  }
}

std::string reason(int error) {
  // An open with O_NOFOLLOW fails with ELOOP when the path ends in a link.
  if (error == ELOOP) return "the path is a symbolic link";
  return std::generic_category().message(error);
}

}  // namespace

ServiceError errnoError(int error, std::string_view action, const std::string& path) {
  return ServiceError(errorNumber(error, path), std::string(action) + " \"" + path + "\": " + reason(error));
}

}  // namespace platform::posix
