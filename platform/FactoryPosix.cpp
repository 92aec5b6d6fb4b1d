#include "platform/Factory.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/MemoryClipboard.h"
#include "platform/SystemClock.h"
#include "platform/SystemMetafileService.h"
#include "platform/posix/FileClipboard.h"
#include "platform/posix/PosixDirectoryService.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixLocale.h"
#include "platform/posix/PosixPrivateProfile.h"
#include "platform/posix/PosixProcessService.h"
#include "platform/posix/PosixSettingsStore.h"

namespace platform {

Services createServices(const std::string& applicationName, SharedClipboardFolder sharedClipboardFolder) {
  Services services;
  services.files = std::make_shared<posix::PosixFileSystem>();
  auto profile = std::make_shared<posix::PosixPrivateProfile>();
  services.profile = profile;
  services.settings = std::make_shared<posix::PosixSettingsStore>(applicationName, profile);
  services.directories = std::make_shared<posix::PosixDirectoryService>();
  services.processes = std::make_shared<posix::PosixProcessService>();
  services.clock = std::make_shared<SystemClock>();
  services.locale = std::make_shared<posix::PosixLocale>();
  services.metafiles = createMetafileService();
  if (sharedClipboardFolder) {
    services.clipboard = std::make_shared<posix::FileClipboard>(std::move(sharedClipboardFolder));
  } else {
    services.clipboard = std::make_shared<MemoryClipboard>();
  }
  return services;
}

std::shared_ptr<MetafileService> createMetafileService() {
  return std::make_shared<SystemMetafileService>();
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

void setEnvironmentVariable(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}

bool standardErrorIsTerminal() {
  return isatty(STDERR_FILENO) == 1;
}

std::string executableFolder() {
  // When the link cannot be read, the error code keeps this from throwing and the result is empty.
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return executable.parent_path().string();
}

}  // namespace platform
