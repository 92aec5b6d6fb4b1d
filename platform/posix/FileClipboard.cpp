#include "platform/posix/FileClipboard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/posix/ErrnoError.h"
#include "platform/posix/FileContent.h"

namespace platform::posix {

namespace {

std::string readIfThere(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 && errno == ENOENT) return {};
  return readAll(path, O_NOFOLLOW);
}

void removeIfThere(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw errnoError(errno, "Cannot empty", path);
}

}  // namespace

FileClipboard::FileClipboard(SharedClipboardFolder folder) : m_folder(std::move(folder)) {}

std::string FileClipboard::read() {
  return readIfThere(textPath());
}

void FileClipboard::write(const std::string& content) {
  removeIfThere(picturePath());
  writeFileAtomically(textPath(), content, 0600, ExistingMode::replace);
}

void FileClipboard::clear() {
  write({});
}

std::string FileClipboard::readPicture() {
  return readIfThere(picturePath());
}

void FileClipboard::writePicture(const std::string& metafile) {
  writeFileAtomically(textPath(), {}, 0600, ExistingMode::replace);
  writeFileAtomically(picturePath(), metafile, 0600, ExistingMode::replace);
}

std::string FileClipboard::textPath() const {
  return m_folder() + "/clipboard";
}

std::string FileClipboard::picturePath() const {
  return m_folder() + "/clipboard.emf";
}

}  // namespace platform::posix
