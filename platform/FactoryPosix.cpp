/*
 * Supplies the POSIX services together with facts about the running process: its path rules, its
 * executable's folder and where EdgeSim's socket lives. The runtime folder is derived from the
 * socket path, so asking for either one reads the environment again, ensures the private folder
 * and can throw ServiceError.
 */
#include "platform/Factory.h"

#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/ServiceError.h"
#include "platform/posix/FileClipboard.h"
#include "platform/posix/PosixClock.h"
#include "platform/posix/PosixDirectoryService.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixLocale.h"
#include "platform/posix/PosixPrivateProfile.h"
#include "platform/posix/PosixProcessService.h"
#include "platform/posix/PosixSettingsStore.h"
#include "platform/posix/PrivateFolder.h"

namespace platform {

namespace {

// An unset variable and one set to an empty text both give "", so callers test only for empty.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// Expects a path with a "/" in it: "/run/x/socket" gives "/run/x", and "/socket" gives "/" instead
// of an empty text.
std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

Services createServices(const std::string& applicationName) {
  Services services;
  services.files = std::make_shared<posix::PosixFileSystem>();
  auto profile = std::make_shared<posix::PosixPrivateProfile>();
  services.profile = profile;
  // The store shares ownership of the same profile object that fills the profile slot.
  services.settings = std::make_shared<posix::PosixSettingsStore>(applicationName, profile);
  services.directories = std::make_shared<posix::PosixDirectoryService>();
  services.processes = std::make_shared<posix::PosixProcessService>();
  services.clock = std::make_shared<posix::PosixClock>();
  services.locale = std::make_shared<posix::PosixLocale>();
  services.clipboard = std::make_shared<posix::FileClipboard>();
  return services;
}

const PathRules& pathRules() {
  return posixPathRules;
}

// An ignored signal stays ignored across exec, so a started command inherits this unless it is
// reset.
void ignoreWriteSignals() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

std::string executableFolder() {
  // When the link cannot be read, the error code keeps this from throwing and the result is empty.
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return executable.parent_path().string();
}

std::string edgeSimSocketPath() {
  std::string socket = environment("EDGESIM_SOCKET");
  if (!socket.empty()) {
    // A relative path would make the current folder the private folder.
    if (socket.front() != '/' || socket.back() == '/') {
      // A closing "/" is refused too, since it leaves no file name for the socket.
      throw ServiceError(errors::pathNotFound,
                         "EDGESIM_SOCKET must be an absolute file path: \"" + socket + "\"");
    }
  } else if (const std::string runtime = environment("XDG_RUNTIME_DIR");
             !runtime.empty() && runtime.front() == '/') {
    socket = runtime + (runtime.back() == '/' ? "" : "/") + "EdgeSim/socket";
  } else {
    // The user id keeps the folders of different users apart in the shared /tmp.
    socket = "/tmp/EdgeSim-" + std::to_string(::getuid()) + "/socket";
  }
  posix::ensurePrivateFolder(folderOf(socket));
  return socket;
}

std::string edgeSimRuntimeFolder() {
  return folderOf(edgeSimSocketPath());
}

}  // namespace platform
