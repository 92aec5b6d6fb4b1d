#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/posix/FileDescriptor.h"

namespace edgesim::protocol {

using platform::posix::FileDescriptor;

// A connected stream socket to the Unix socket at `path`; invalid (with errno set) when nothing accepts
// there. Throws std::runtime_error when the path does not fit a socket address.
FileDescriptor connectUnixSocket(const std::string& path);

// The user id of the process at the other end of a connected Unix socket; -1 when it cannot be read.
uid_t peerUserId(int socket);

// Writes all bytes, waiting while the socket is full. Never raises SIGPIPE; false when the peer is gone.
bool sendAll(int socket, std::string_view bytes);

}  // namespace edgesim::protocol
