/*
 * Works out the per-user socket path from the environment or the user id and has its folder
 * ensured before the path is handed out. Asking for the folder goes through the same lookup, so it
 * creates the folder and can throw just as well.
 */
#include "edgesim/protocol/RuntimeFolder.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/ServiceError.h"
#include "platform/posix/PrivateFolder.h"

namespace edgesim {

namespace {

std::string environment(const char* name) {
  // An unset variable reads like an empty one, so both fall through to the next choice.
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

std::string folderOf(const std::string& path) {
  // A slash at index 0 is kept: "/socket" gives "/", while "/a/socket" gives "/a".
  const auto slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string socketPath() {
  std::string socket = environment("EDGESIM_SOCKET");
  if (!socket.empty()) {
    // A relative path would make the current folder the private folder.
    if (socket.front() != '/' || socket.back() == '/') {
      throw platform::ServiceError(platform::errors::pathNotFound,
                                   "EDGESIM_SOCKET must be an absolute file path: \"" + socket + "\"");
    }
  } else if (const std::string runtime = environment("XDG_RUNTIME_DIR");
             !runtime.empty() && runtime.front() == '/') {
    socket = runtime + (runtime.back() == '/' ? "" : "/") + "EdgeSim/socket";
  } else {
    socket = "/tmp/EdgeSim-" + std::to_string(::getuid()) + "/socket";
  }
  platform::posix::ensurePrivateFolder(folderOf(socket));
  return socket;
}

std::string runtimeFolder() {
  return folderOf(socketPath());
}

}  // namespace edgesim
