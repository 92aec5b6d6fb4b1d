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

// The clipboard matters only while the programs run: its files are replaced at once, never flushed.
void writeInPlace(const std::string& path, std::string_view content) {
  writeFileAtomically(path, content, 0600, ExistingMode::replace, LinkHandling::replaceLink, {},
                      Durability::inPlace);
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
  writeInPlace(textPath(), content);
}

void FileClipboard::clear() {
  write({});
}

std::string FileClipboard::readPicture() {
  return readIfThere(picturePath());
}

void FileClipboard::writePicture(const std::string& metafile) {
  removeIfThere(textPath());
  writeInPlace(picturePath(), metafile);
}

std::uint64_t FileClipboard::changeStamp() {
  const auto mix = [](std::uint64_t stamp, std::uint64_t part) { return (stamp ^ part) * 0x100000001b3ull; };
  std::uint64_t stamp = 0xcbf29ce484222325ull;
  for (const std::string& path : {textPath(), picturePath()}) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
      stamp = mix(stamp, 0);
      continue;
    }
    stamp = mix(stamp, static_cast<std::uint64_t>(status.st_ino));
    stamp = mix(stamp, static_cast<std::uint64_t>(status.st_mtim.tv_sec));
    stamp = mix(stamp, static_cast<std::uint64_t>(status.st_mtim.tv_nsec));
    stamp = mix(stamp, static_cast<std::uint64_t>(status.st_size));
  }
  return stamp;
}

std::string FileClipboard::textPath() const {
  return m_folder() + "/clipboard";
}

std::string FileClipboard::picturePath() const {
  return m_folder() + "/clipboard.emf";
}

}  // namespace platform::posix
