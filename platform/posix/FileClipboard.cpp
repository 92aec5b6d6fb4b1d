/*
 * Keeps the clipboard text in one file; clearing writes empty content and leaves the file in
 * place.
 */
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
  // Only a missing file counts as an empty clipboard. Other failures go on to readAll, which
  // throws when its open fails too.
  if (::lstat(path.c_str(), &status) != 0 && errno == ENOENT) return {};
  return readAll(path, O_NOFOLLOW);
}

void FileClipboard::write(const std::string& content) {
  writeFileAtomically(filePath(), content, 0600, ExistingMode::replace);
}

void FileClipboard::clear() {
  write({});
}

std::string FileClipboard::filePath() const {
  return m_folder() + "/clipboard";
}

}  // namespace platform::posix
