/*
 * Appends bytes through writeAll and throws on failure, naming the stored path.
 */
#include "platform/posix/PosixAppendFile.h"

#include <cerrno>

#include "platform/posix/ErrnoError.h"
#include "platform/posix/FileContent.h"

namespace platform::posix {

void PosixAppendFile::write(std::string_view bytes) {
  if (!m_file.valid()) throw errnoError(EBADF, "Cannot write to the closed file", m_path);
  writeAll(m_file.get(), bytes, m_path);
}

// A second close does nothing, since FileDescriptor::close gives 0 when no descriptor is held.
void PosixAppendFile::close() {
  if (const int error = m_file.close(); error != 0) throw errnoError(error, "Cannot close", m_path);
}

}  // namespace platform::posix
