#include "platform/posix/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>

#include "platform/AtomicFile.h"
#include "platform/ServiceError.h"
#include "platform/posix/ErrnoError.h"
#include "platform/posix/FileContent.h"
#include "platform/posix/FileDescriptor.h"
#include "platform/posix/FolderListing.h"
#include "platform/posix/PosixAppendFile.h"
#include "platform/posix/PrivateFolder.h"

namespace platform::posix {

namespace {

bool statOf(const std::string& path, struct stat& status) {
  return ::stat(path.c_str(), &status) == 0;
}

// The status of a plain file; a folder or a missing path fails as "file not found".
struct stat fileStatus(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) throw errnoError(errno, "Cannot find", path);
  if (S_ISDIR(status.st_mode)) throw errnoError(ENOENT, "Cannot find the file", path);
  return status;
}

std::string withoutClosingSlashes(std::string path) {
  // "/a//" becomes "/a"; the size check keeps "/" itself.
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  return path;
}

// Removes the entry `name` of the open folder `parent`, a folder with all its content, never following
// links. Folders are made writable first so that read-only content goes too.
void removeEntry(int parent, const char* name, const std::string& path) {
  struct stat status {};
  // Without following, a link counts as a link and is unlinked below, even when it leads to a
  // folder.
  if (::fstatat(parent, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
    throw errnoError(errno, "Cannot examine", path);
  if (!S_ISDIR(status.st_mode)) {
    if (::unlinkat(parent, name, 0) != 0) throw errnoError(errno, "Cannot delete", path);
    return;
  }
  ::fchmodat(parent, name, (status.st_mode & 07777) | S_IRWXU, 0);
  // O_NOFOLLOW makes the open fail if a link has taken the folder's place since the status was
  // read.
  const auto listing = openListing(parent, name, O_NOFOLLOW);
  if (!listing) throw errnoError(errno, "Cannot list the folder", path);
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string entryName = entry->d_name;
    // Without this skip the recursion would enter the folder itself and its parent.
    if (entryName == "." || entryName == "..") continue;
    // The child is found by its name in the open listing; the joined path serves only for
    // messages. Each level keeps its listing open while deeper ones are removed.
    removeEntry(::dirfd(listing.get()), entry->d_name, path + "/" + entryName);
  }
  // Only an empty folder can be removed, so this comes after the loop.
  if (::unlinkat(parent, name, AT_REMOVEDIR) != 0) throw errnoError(errno, "Cannot delete the folder", path);
}

// Names of the folder's entries whose status (following links) passes `keep`.
std::vector<std::string> folderEntries(const std::string& folder, const std::function<bool(mode_t)>& keep) {
  const auto listing = openListing(AT_FDCWD, folder.c_str());
  // ENOENT with an existing parent would be reported as file not found; ENOTDIR gives path not
  // found, which fits a missing folder.
  if (!listing) throw errnoError(errno == ENOENT ? ENOTDIR : errno, "Cannot list the folder", folder);
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat status {};
    // Entries whose status cannot be read, such as dangling links, are left out without an error.
    if (::fstatat(::dirfd(listing.get()), entry->d_name, &status, 0) == 0 && keep(status.st_mode))
      names.push_back(name);
  }
  return names;
}

// Takes the advisory lock that holds a file while one of ours writes it (AppendFile); false when another
// open file holds it. A file system without locks holds nothing.
bool holdFile(int fd) {
  int result = 0;
  do {
    // LOCK_NB makes the call fail at once instead of waiting. The lock belongs to the open file
    // and ends when its last descriptor is closed.
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  // errno is looked at only after a failure, since a successful call does not reset it.
  return result == 0 || errno != EWOULDBLOCK;
}

ServiceError fileInUse(std::string_view action, const std::string& path) {
  return ServiceError(errors::permissionDenied,
                      std::string(action) + " \"" + path + "\": the file is in use by another program");
}

// Copies from the current positions up to the end of the input; writeAll finishes each piece
// before the buffer is filled again.
void copyContent(int from, int to, const std::string& source, const std::string& target) {
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(from, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      throw errnoError(errno, "Cannot read", source);
    }
    if (count == 0) return;
    writeAll(to, std::string_view(buffer, static_cast<std::size_t>(count)), target);
  }
}

timespec timespecOf(std::chrono::system_clock::time_point time) {
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch());
  const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
  return timespec{static_cast<time_t>(seconds.count()), static_cast<long>((sinceEpoch - seconds).count())};
}

}  // namespace

PosixFileSystem::PosixFileSystem(std::string privateTempParent)
    : m_privateTempParent(withoutClosingSlashes(std::move(privateTempParent))) {}

bool PosixFileSystem::fileExists(const std::string& path) {
  struct stat status {};
  // stat follows links, so a link to a regular file counts, while a folder, a device or a dangling
  // link does not.
  return statOf(path, status) && S_ISREG(status.st_mode);
}

bool PosixFileSystem::folderExists(const std::string& path) {
  struct stat status {};
  return statOf(path, status) && S_ISDIR(status.st_mode);
}

bool PosixFileSystem::isLink(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

bool PosixFileSystem::sameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  // If either path is empty or cannot be examined, only equal spelling makes them the same.
  if (a.empty() || b.empty() || !statOf(a, first) || !statOf(b, second)) return a == b;
  // Inode numbers are unique only within one device, so both parts must match.
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string PosixFileSystem::tempFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // An unset variable gives an empty string and "///" shrinks to "/"; the size check below turns
  // both down.
  std::string folder = runtime != nullptr ? withoutClosingSlashes(runtime) : std::string();
  // A relative or root value is no usable runtime folder.
  if (folder.size() < 2 || folder.front() != '/') {
    // With the parent "/tmp" and user 1000 this gives "/tmp/sorvane-1000".
    folder = m_privateTempParent + "/sorvane-" + std::to_string(::getuid());
  }
  ensurePrivateFolder(folder);
  return folder;
}

std::uint64_t PosixFileSystem::fileSize(const std::string& path) {
  return static_cast<std::uint64_t>(fileStatus(path).st_size);
}

std::chrono::system_clock::time_point PosixFileSystem::dateLastModified(const std::string& path) {
  const struct stat status = fileStatus(path);
  const auto sinceEpoch =
      std::chrono::seconds(status.st_mtim.tv_sec) + std::chrono::nanoseconds(status.st_mtim.tv_nsec);
  // The clock's own unit may be coarser than a nanosecond; duration_cast then drops the finer
  // digits.
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

void PosixFileSystem::deleteFile(const std::string& path) {
  struct stat status {};
  // lstat looks at a link itself, so a link to a folder passes the folder check and is removed as
  // a link.
  if (::lstat(path.c_str(), &status) != 0) throw errnoError(errno, "Cannot delete", path);
  if (S_ISDIR(status.st_mode)) throw errnoError(ENOENT, "Cannot delete the file", path);
  // Held until the file is gone, so no writer takes it in between. A file that cannot be opened for
  // reading cannot be a writer's file of ours either.
  FileDescriptor held;
  if (S_ISREG(status.st_mode)) {
    // O_NONBLOCK keeps the open from waiting for a writer should a pipe stand at the path by now.
    held = FileDescriptor(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (held.valid() && !holdFile(held.get())) throw fileInUse("Cannot delete", path);
  }
  if (::unlink(path.c_str()) != 0) throw errnoError(errno, "Cannot delete", path);
}

void PosixFileSystem::deleteFolder(const std::string& path) {
  // lstat on "link/" would follow the link and miss the case below, so closing slashes go first.
  const std::string folder = withoutClosingSlashes(path);
  struct stat status {};
  if (::lstat(folder.c_str(), &status) != 0) throw errnoError(errno, "Cannot delete", folder);
  if (S_ISLNK(status.st_mode)) {
    // A link to a folder goes as the link; what it leads to stays.
    if (::unlink(folder.c_str()) != 0) throw errnoError(errno, "Cannot delete", folder);
    return;
  }
  if (!S_ISDIR(status.st_mode)) throw errnoError(ENOTDIR, "Cannot delete the folder", folder);
  removeEntry(AT_FDCWD, folder.c_str(), folder);
}

void PosixFileSystem::moveFile(const std::string& from, const std::string& to) {
  struct stat status {};
  if (::lstat(from.c_str(), &status) != 0) throw errnoError(errno, "Cannot move", from);
  // The kernel refuses an existing target in the same step as the rename, so no other program can
  // create one between a check and the move.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
  const int error = errno;
  // A rename cannot cross file systems. Only a regular file is copied instead; a folder or a link
  // ends in the throw below as an I/O error.
  if (error == EXDEV && S_ISREG(status.st_mode)) {
    copyFile(from, to, false);
    // Reached only when the copy was written and closed without error, since copyFile throws
    // otherwise.
    deleteFile(from);
    return;
  }
  throw errnoError(error, "Cannot move \"" + from + "\" to", to);
}

void PosixFileSystem::copyFile(const std::string& from, const std::string& to, bool overwrite) {
  // Throws for a missing source or a folder before the target is touched.
  const struct stat source = fileStatus(from);
  struct stat target {};
  // Comparing device and inode also catches a link that leads to the source under another name.
  if (statOf(to, target) && target.st_dev == source.st_dev && target.st_ino == source.st_ino) {
    // Truncating the target would empty the source.
    throw ServiceError(errors::permissionDenied, "Cannot copy \"" + from + "\" onto itself");
  }
  FileDescriptor input(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (!input.valid()) throw errnoError(errno, "Cannot open", from);
  // Without overwrite, O_EXCL makes the open fail with EEXIST on an existing target, reported as
  // file exists.
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (overwrite ? 0 : O_EXCL);
  // The mode counts only for a newly created file and is reduced by the umask.
  FileDescriptor output(::open(to.c_str(), flags, source.st_mode & 0777));
  if (!output.valid()) throw errnoError(errno, "Cannot create", to);
  copyContent(input.get(), output.get(), from, to);
  // Some file systems report a failed write only at close, and the destructor would drop that
  // error.
  if (const int error = output.close(); error != 0) throw errnoError(error, "Cannot close", to);
}

void PosixFileSystem::copyToNewFile(const std::string& from, const std::string& to) {
  FileDescriptor input(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (!input.valid()) throw errnoError(errno, "Cannot open", from);
  struct stat source {};
  if (::fstat(input.get(), &source) != 0) throw errnoError(errno, "Cannot examine", from);
  if (!S_ISREG(source.st_mode)) throw errnoError(ENOENT, "Cannot find the file", from);
  // O_EXCL never opens what is there, a link included; O_NOFOLLOW says the same of the link outright.
  FileDescriptor output(
      ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, source.st_mode & 0777));
  if (!output.valid()) throw errnoError(errno, "Cannot create", to);
  try {
    copyContent(input.get(), output.get(), from, to);
    const timespec times[2] = {source.st_atim, source.st_mtim};
    if (::futimens(output.get(), times) != 0) throw errnoError(errno, "Cannot date", to);
    if (::fsync(output.get()) != 0) throw errnoError(errno, "Cannot flush", to);
    if (const int error = output.close(); error != 0) throw errnoError(error, "Cannot close", to);
  } catch (const ServiceError&) {
    ::unlink(to.c_str());
    throw;
  }
}

void PosixFileSystem::replaceFile(const std::string& path, std::string_view content,
                                  std::chrono::system_clock::time_point modified) {
  writeFileAtomically(path, content, 0644, ExistingMode::keep, LinkHandling::writeThrough,
                      [&](const std::string& temporary) {
                        const timespec times[2] = {timespecOf(modified), timespecOf(modified)};
                        if (::utimensat(AT_FDCWD, temporary.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
                          throw errnoError(errno, "Cannot date", path);
                      });
}

void PosixFileSystem::createFolder(const std::string& path) {
  // Creates the last part only. A missing parent gives ENOENT, which errorNumber turns into path
  // not found.
  if (::mkdir(path.c_str(), 0777) != 0) throw errnoError(errno, "Cannot create the folder", path);
}

std::vector<std::string> PosixFileSystem::folderFiles(const std::string& folder) {
  return folderEntries(folder, [](mode_t mode) { return S_ISREG(mode); });
}

std::vector<std::string> PosixFileSystem::subFolders(const std::string& folder) {
  return folderEntries(folder, [](mode_t mode) { return S_ISDIR(mode); });
}

std::vector<Drive> PosixFileSystem::drives() {
  // POSIX has no drive letters, so the list is empty.
  return {};
}

std::string PosixFileSystem::driveName(const std::string&) {
  return {};
}

std::unique_ptr<AppendFile> PosixFileSystem::openForAppend(const std::string& path) {
  // O_APPEND puts each write at the current end of the file. Opening alone changes no existing
  // content, so the lock can be taken afterwards.
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!file.valid()) throw errnoError(errno, "Cannot open for appending", path);
  if (!holdFile(file.get())) throw fileInUse("Cannot open for appending", path);
  // The lock goes with the descriptor into the returned file.
  return std::make_unique<PosixAppendFile>(std::move(file), path);
}

std::string PosixFileSystem::readFile(const std::string& path) {
  return readAll(path);
}

}  // namespace platform::posix
