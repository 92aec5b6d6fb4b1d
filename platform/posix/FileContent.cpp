/*
 * Moves whole contents through a descriptor in loops, since one read or write may handle fewer
 * bytes than asked. A call that a signal interrupts fails with EINTR and is repeated; other
 * failures throw.
 */
#include "platform/posix/FileContent.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/ErrnoError.h"
#include "platform/posix/FileDescriptor.h"

namespace platform::posix {

void writeAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw errnoError(errno, "Cannot write", path);
    }
    // Of 10 bytes with 4 written, the last 6 go into the next round.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string readAll(const std::string& path, int extraFlags) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | extraFlags));
  if (!file.valid()) throw errnoError(errno, "Cannot open", path);
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      throw errnoError(errno, "Cannot read", path);
    }
    // Zero marks the end of the file; a short count does not.
    if (count == 0) break;
    content.append(buffer, static_cast<std::size_t>(count));
  }
  return content;
}

}  // namespace platform::posix
