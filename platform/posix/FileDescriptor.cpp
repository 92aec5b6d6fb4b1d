/*
 * Holds a descriptor, or -1 for none, and resets it to -1 on release and close.
 */
#include "platform/posix/FileDescriptor.h"

#include <unistd.h>

#include <cerrno>

namespace platform::posix {

FileDescriptor::~FileDescriptor() {
  close();
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    close();
    m_fd = other.release();
  }
  return *this;
}

int FileDescriptor::release() noexcept {
  const int fd = m_fd;
  m_fd = -1;
  return fd;
}

int FileDescriptor::close() noexcept {
  if (m_fd < 0) return 0;
  // release() clears m_fd before the system call, so the destructor does not repeat a close that
  // failed.
  const int result = ::close(release());
  return result == 0 ? 0 : errno;
}

}  // namespace platform::posix
