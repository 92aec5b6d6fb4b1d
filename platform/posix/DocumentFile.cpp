/*
 * Reads document files, and saves them by way of a temporary file that is renamed into place, so
 * that a save that fails before the rename leaves the old document whole. replaceDocumentFile
 * resolves links, writes, takes over mode and owner, flushes, closes, calls the caller's hook and
 * renames, in that order. TemporaryFile owns both the descriptor and the name and clears up when a
 * step throws. The other public functions only look at a path or its file and change nothing.
 */
#include "platform/DocumentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/posix/ErrnoError.h"
#include "platform/posix/FileContent.h"

namespace platform {

namespace {

constexpr mode_t newFileMode = 0644;

// Takes the reason from errno, so it has to follow the failed call directly, before another call
// can overwrite it.
[[noreturn]] void failWithErrno(const std::string& path, const std::string& step) {
  throw posix::errnoError(errno, "Cannot save (" + step + ")", path);
}

// The temporary file, removed again unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& target) {
    std::filesystem::path path(target);
    std::string pattern = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    m_fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    // A throw from the constructor skips the destructor; at this point there is neither a
    // descriptor nor a file to clear up.
    if (m_fd < 0) failWithErrno(target, "creating a temporary file");
    m_path = buffer.data();
  }
  ~TemporaryFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_kept) ::unlink(m_path.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return m_fd; }
  const std::string& path() const { return m_path; }
  void closeFile() {
    int fd = m_fd;
    // Reset before the close, so that the destructor does not close the same number again when
    // this throws; by then it could belong to another open file.
    m_fd = -1;
    if (::close(fd) != 0) failWithErrno(m_path, "closing");
  }
  void keep() { m_kept = true; }

 private:
  int m_fd = -1;
  std::string m_path;
  bool m_kept = false;
};

void takeOverModeAndOwner(int fd, const std::string& target) {
  struct stat info {};
  // Any failure of stat counts as a new file, which gets 0644 in place of the 0600 that mkostemp
  // sets.
  if (::stat(target.c_str(), &info) != 0) {
    if (::fchmod(fd, newFileMode) != 0) failWithErrno(target, "setting the mode");
    return;
  }
  // Comes before fchmod, since a change of owner can clear the set-user-ID and set-group-ID bits.
  if (::fchown(fd, info.st_uid, info.st_gid) != 0) {
    // Only root may give a file away; an ordinary user saving their own file keeps ownership anyway.
  }
  if (::fchmod(fd, info.st_mode & 07777) != 0) failWithErrno(target, "setting the mode");
}

void syncFolder(const std::string& target) {
  std::string folder = std::filesystem::path(target).parent_path().string();
  // A bare name such as "a.txt" has an empty parent path, and "." then opens the current folder.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename stands; only its durability across a crash is less certain
  ::fsync(fd);
  ::close(fd);
}

// A link is saved through: the file that it names is replaced and the link stays.
std::string resolvedTarget(const std::string& path) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  return error ? path : resolved.string();
}

}  // namespace

std::string readDocumentFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) throw posix::errnoError(errno, "Cannot read", path);
  // stat follows links, so a link to a regular file passes, while a folder, pipe or device is
  // refused before readAll is called.
  if (!S_ISREG(info.st_mode)) throw ServiceError(errors::permissionDenied, path + " is not a file");
  return posix::readAll(path);
}

void replaceDocumentFile(const std::string& requestedPath, std::string_view content,
                         const std::function<void(const std::string& temporaryPath)>& beforeReplace) {
  const std::string path = resolvedTarget(requestedPath);
  TemporaryFile temporary(path);
  posix::writeAll(temporary.fd(), content, path);
  takeOverModeAndOwner(temporary.fd(), path);
  // Flushed before the rename, so that after a crash the name does not point to content that never
  // reached the disk.
  if (::fsync(temporary.fd()) != 0) failWithErrno(path, "flushing");
  temporary.closeFile();
  // An exception from the hook leaves the document as it was, and the destructor removes the
  // temporary file.
  if (beforeReplace) beforeReplace(temporary.path());
  if (::rename(temporary.path().c_str(), path.c_str()) != 0) failWithErrno(path, "replacing the file");
  temporary.keep();
  syncFolder(path);
}

bool isReadOnlyFile(const std::string& path) {
  struct stat info {};
  // Goes by the mode bits, not by what the current user may do: 0444 is read-only, 0464 is not, as
  // the group may write. A path that stat cannot reach gives false.
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

std::string absoluteDocumentPath(const std::string& path) {
  // Links are not resolved and the file need not exist: in the folder "/home/u", "a/../b.txt"
  // becomes "/home/u/b.txt".
  return std::filesystem::absolute(path).lexically_normal().string();
}

}  // namespace platform
