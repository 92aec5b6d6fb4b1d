#include "platform/DocumentFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/ServiceError.h"
#include "platform/posix/ErrnoError.h"
#include "platform/posix/FileContent.h"

namespace platform {

std::string readDocumentFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) throw posix::errnoError(errno, "Cannot read", path);
  if (!S_ISREG(info.st_mode)) throw ServiceError(errors::permissionDenied, path + " is not a file");
  return posix::readAll(path);
}

bool isReadOnlyFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

std::string absoluteDocumentPath(const std::string& path) {
  return std::filesystem::absolute(path).lexically_normal().string();
}

}  // namespace platform
