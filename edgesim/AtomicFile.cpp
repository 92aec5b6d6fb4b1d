/*
 * Saves a file by building the new content in a hidden sibling file and renaming it over the
 * target, so a reader opening the path finds the old content or the new. Links are resolved first,
 * and the later steps work on that resolved path. The temporary file is written, given its mode
 * and owner, flushed and closed before the caller's hook sees it, and the rename comes last. An
 * exception along the way unwinds through TemporaryFile, whose destructor deletes the file unless
 * keep() was called.
 */
#include "edgesim/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "solidedge/automation/Failure.h"

namespace edgesim {
namespace {

constexpr mode_t newFileMode = 0644;

[[noreturn]] void failWithErrno(const std::string& path, const std::string& step) {
  // Copied before the message is put together, since later library calls may change errno.
  int error = errno;
  std::int32_t code = (error == EACCES || error == EPERM || error == EROFS) ? solidedge::codes::accessDenied
                                                                            : solidedge::codes::fail;
  throw solidedge::Failure(code, "Cannot save " + path + ": " + step + ": " + std::strerror(error));
}

// The temporary file, removed again unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& target) {
    std::filesystem::path path(target);
    // A target of /d/a.dft gives the pattern /d/.a.dft.XXXXXX. Staying in the target's folder
    // keeps both names on one file system, which rename() requires.
    std::string pattern = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    // mkostemp writes the chosen name over the X characters, so it needs a writable buffer that
    // ends in a null.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    m_fd = mkostemp(buffer.data(), O_CLOEXEC);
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
    // Cleared before closing, so that the destructor does not close the same number again when
    // close() reports an error.
    m_fd = -1;
    if (::close(fd) != 0) failWithErrno(m_path, "closing");
  }
  void keep() { m_kept = true; }

 private:
  int m_fd = -1;
  std::string m_path;
  bool m_kept = false;
};

void writeAll(int fd, const std::string& content, const std::string& target) {
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    // write() may take fewer bytes than asked: with 10 left and 4 written, the next round starts 4
    // further on with 6 left. Empty content skips the loop.
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      failWithErrno(target, "writing");
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

void takeOverModeAndOwner(int fd, const std::string& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) {
    // mkostemp creates files readable by their owner alone, so a new file has its mode widened
    // here; fchmod is not subject to the umask.
    if (::fchmod(fd, newFileMode) != 0) failWithErrno(target, "setting the mode");
    return;
  }
  if (::fchown(fd, info.st_uid, info.st_gid) != 0) {
    // Only root may give a file away; an ordinary user saving their own file keeps ownership anyway.
  }
  // Comes after fchown, which may clear the set-user-ID and set-group-ID bits. The mask drops the
  // file type: 0100644 becomes 0644.
  if (::fchmod(fd, info.st_mode & 07777) != 0) failWithErrno(target, "setting the mode");
}

// The rename changes an entry in the folder, so the folder needs its own fsync. A bare file name
// has an empty parent, which stands for the current folder.
void syncFolder(const std::string& target) {
  std::string folder = std::filesystem::path(target).parent_path().string();
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename stands; only its durability across a crash is less certain
  ::fsync(fd);
  ::close(fd);
}

// A link is saved through: the file that it names is replaced and the link stays.
std::string resolvedTarget(const std::string& path) {
  std::error_code error;
  // The weak form accepts a path whose last parts do not exist yet, as when a new file is saved.
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  return error ? path : resolved.string();
}

}  // namespace

void writeAtomically(const std::string& requestedPath, const std::string& content,
                     const std::function<void(const std::string& temporaryPath)>& beforeReplace) {
  const std::string path = resolvedTarget(requestedPath);
  TemporaryFile temporary(path);
  writeAll(temporary.fd(), content, path);
  takeOverModeAndOwner(temporary.fd(), path);
  // Flushed before the rename; otherwise a crash could leave the final name on incomplete data.
  if (::fsync(temporary.fd()) != 0) failWithErrno(path, "flushing");
  temporary.closeFile();
  if (beforeReplace) beforeReplace(temporary.path());
  if (::rename(temporary.path().c_str(), path.c_str()) != 0) failWithErrno(path, "replacing the file");
  temporary.keep();
  syncFolder(path);
}

}  // namespace edgesim
