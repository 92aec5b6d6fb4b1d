#include "platform/posix/FileClipboard.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/posix/FileContent.h"

namespace platform::posix {

FileClipboard::FileClipboard(SharedClipboardFolder folder) : m_folder(std::move(folder)) {}

std::string FileClipboard::read() {
  const std::string path = filePath();
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 && errno == ENOENT) return {};
  return readAll(path, O_NOFOLLOW);
}

void FileClipboard::write(const std::string& content) {
  writeFileAtomically(filePath(), content, 0600, ExistingMode::replace);
}

void FileClipboard::clear() {
  write({});
}

std::uint64_t FileClipboard::changeStamp() {
  struct stat status {};
  if (::lstat(filePath().c_str(), &status) != 0) return 0;
  const auto mix = [](std::uint64_t stamp, std::uint64_t part) { return (stamp ^ part) * 0x100000001b3ull; };
  std::uint64_t stamp = 0xcbf29ce484222325ull;
  stamp = mix(stamp, static_cast<std::uint64_t>(status.st_ino));
  stamp = mix(stamp, static_cast<std::uint64_t>(status.st_mtim.tv_sec));
  stamp = mix(stamp, static_cast<std::uint64_t>(status.st_mtim.tv_nsec));
  return mix(stamp, static_cast<std::uint64_t>(status.st_size));
}

std::string FileClipboard::filePath() const {
  return m_folder() + "/clipboard";
}

}  // namespace platform::posix
