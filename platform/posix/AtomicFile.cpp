#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/posix/ErrnoError.h"
#include "platform/posix/FileContent.h"
#include "platform/posix/FileDescriptor.h"

namespace platform {

namespace {

// Removes the temporary file unless the rename took it.
class TemporaryName {
 public:
  explicit TemporaryName(std::string path) : m_path(std::move(path)) {}
  ~TemporaryName() {
    if (!m_path.empty()) ::unlink(m_path.c_str());
  }
  TemporaryName(const TemporaryName&) = delete;
  TemporaryName& operator=(const TemporaryName&) = delete;
  const std::string& path() const { return m_path; }
  // Called once the rename has used up the name; the empty path leaves the destructor nothing to
  // remove.
  void keep() { m_path.clear(); }

 private:
  std::string m_path;
};

std::string resolvedTarget(const std::string& path, LinkHandling links) {
  if (links == LinkHandling::replaceLink) return path;
  std::error_code error;
  // The file need not exist yet: links are resolved in the part of the path that does.
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  return error ? path : resolved.string();
}

// A hidden name beside the target, so that the rename stays within one file system. A name near the
// length limit is cut (at a character's start) so that the dot and the suffix still fit.
std::string temporaryPattern(const std::string& target) {
  const std::filesystem::path path(target);
  constexpr std::size_t longestName = 255;
  const std::string suffix = ".XXXXXX";
  std::string name = path.filename().string();
  std::size_t room = longestName - 1 - suffix.size();
  if (name.size() > room) {
    while (room > 0 && (static_cast<unsigned char>(name[room]) & 0xC0) == 0x80)
      --room;
    name.resize(room);
  }
  return (path.parent_path() / ("." + name + suffix)).string();
}

// The owner is set before the mode, because a change of owner can clear the set-user-ID and
// set-group-ID bits, which fchmod then puts back. The `mode` passed in applies when there is no
// target yet or its mode is not to be kept.
void setModeAndOwner(int fd, const std::string& target, mode_t mode, ExistingMode existing) {
  struct stat status {};
  if (existing == ExistingMode::keep && ::stat(target.c_str(), &status) == 0) {
    // The mask drops the file type: 0100640 becomes 0640.
    mode = status.st_mode & 07777;
    // Only root may give a file away; an ordinary user saving their own file keeps ownership anyway.
    [[maybe_unused]] const int ignored = ::fchown(fd, status.st_uid, status.st_gid);
  }
  // mkostemp creates files with mode 0600, so without this step the replaced file would be open to
  // its owner only.
  if (::fchmod(fd, mode) != 0) throw posix::errnoError(errno, "Cannot set the mode of", target);
}

void syncFolder(const std::string& target) {
  const std::string folder = std::filesystem::path(target).parent_path().string();
  posix::FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Without it the rename stands; only its durability across a crash is less certain.
  if (fd.valid()) ::fsync(fd.get());
}

}  // namespace

void writeFileAtomically(const std::string& requestedPath, std::string_view content, std::uint32_t mode,
                         ExistingMode existing, LinkHandling links, const BeforeReplace& beforeReplace,
                         Durability durability) {
  const std::string path = resolvedTarget(requestedPath, links);
  std::string pattern = temporaryPattern(path);
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  posix::FileDescriptor file(::mkostemp(buffer.data(), O_CLOEXEC));
  if (!file.valid()) throw posix::errnoError(errno, "Cannot create a temporary file for", path);
  TemporaryName temporary(buffer.data());

  posix::writeAll(file.get(), content, path);
  setModeAndOwner(file.get(), path, static_cast<mode_t>(mode), existing);
  const bool flushed = durability == Durability::flushed;
  if (flushed && ::fsync(file.get()) != 0) throw posix::errnoError(errno, "Cannot flush", path);
  if (const int error = file.close(); error != 0) throw posix::errnoError(error, "Cannot close", path);
  if (beforeReplace) beforeReplace(temporary.path());
  if (::rename(temporary.path().c_str(), path.c_str()) != 0)
    throw posix::errnoError(errno, "Cannot replace", path);
  temporary.keep();
  if (flushed) syncFolder(path);
}

}  // namespace platform
