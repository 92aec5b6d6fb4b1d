/*
 * Lists the running processes of this user, starts shell commands, ends processes by signal and
 * names the user. A snapshot walks the numeric folders of the proc folder and hands each id, with
 * the descriptor of the open listing, to a filter that drops foreign, vanished and ended
 * processes. Starting a command and taking a snapshot share the set of child ids: a start adds
 * one, and the next snapshot reaps those that have ended. Until then an ended child stays a zombie
 * and keeps its id.
 */
#include "platform/posix/PosixProcessService.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/ServiceError.h"
#include "platform/posix/FileDescriptor.h"
#include "platform/posix/FolderListing.h"

// POSIX leaves this declaration to the program; start passes it on so that the command inherits
// this program's environment.
extern char** environ;

namespace platform::posix {

namespace {

// Accepts a folder name only when the whole of it is a number from 1 to 4294967295: "self", "12a"
// and "4294967296" give nothing, so snapshot skips them.
std::optional<std::uint32_t> processId(std::string_view name) {
  std::uint32_t id = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
  if (error != std::errc() || end != name.data() + name.size() || id == 0) return std::nullopt;
  return id;
}

// Takes what a single read gives, at most 4096 bytes. A file that cannot be opened or read gives
// the same empty text as an empty one, which entry takes as a process that is gone.
std::string readSmallFile(int folder, const std::string& path) {
  FileDescriptor file(::openat(folder, path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) return {};
  char buffer[4096];
  ssize_t count = 0;
  do {
    count = ::read(file.get(), buffer, sizeof buffer);
  } while (count < 0 && errno == EINTR);
  return count > 0 ? std::string(buffer, static_cast<std::size_t>(count)) : std::string();
}

// The state letter of /proc/PID/stat stands after the closing parenthesis of the command name, which
// may itself hold parentheses.
char processState(const std::string& stat) {
  // In "7 (a)b) S 1" the last parenthesis is at 6, so the state is the S at 8; a search from the
  // front would stop at 4. Text too short for a state gives '?', which entry counts as running.
  const auto close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size()) return '?';
  return stat[close + 2];
}

std::string executableName(int folder, const std::string& id) {
  char target[PATH_MAX];
  const ssize_t length = ::readlinkat(folder, (id + "/exe").c_str(), target, sizeof target);
  if (length > 0) {
    // readlinkat writes no terminating null, so the length it returns bounds the text.
    std::string path(target, static_cast<std::size_t>(length));
    constexpr std::string_view deleted = " (deleted)";
    // Linux adds this mark once the program file is unlinked, as when an update replaces it under
    // a running process: "/opt/tool (deleted)" still gives "tool".
    if (path.ends_with(deleted)) path.resize(path.size() - deleted.size());
    return path.substr(path.rfind('/') + 1);
  }
  // Without a readable link the kernel's short command name serves, which Linux cuts to 15
  // characters and ends with a line feed.
  std::string comm = readSmallFile(folder, id + "/comm");
  while (!comm.empty() && comm.back() == '\n')
    comm.pop_back();
  return comm;
}

}  // namespace

PosixProcessService::PosixProcessService(std::string procFolder) : m_procFolder(std::move(procFolder)) {}

// Nothing means that the proc folder could not be opened; an empty list means that no process
// passed the filter.
std::optional<std::vector<ProcessEntry>> PosixProcessService::snapshot() {
  reapEndedChildren();
  const auto listing = openListing(AT_FDCWD, m_procFolder.c_str());
  if (!listing) return std::nullopt;
  // The descriptor belongs to the listing and must not be closed here; entry uses it only while
  // the listing is open.
  const int procFd = ::dirfd(listing.get());
  const uid_t user = ::geteuid();
  std::vector<ProcessEntry> entries;
  while (const dirent* found = ::readdir(listing.get())) {
    const auto id = processId(found->d_name);
    if (!id) continue;
    if (auto process = entry(*id, procFd, user)) entries.push_back(std::move(*process));
  }
  return entries;
}

// The process may end between any two of these looks. A failed look at the folder or its stat
// drops it; if it ends later than that, the name can come out empty.
std::optional<ProcessEntry> PosixProcessService::entry(std::uint32_t id, int procFd, uid_t user) const {
  const std::string folder = std::to_string(id);
  // /proc/PID belongs to the process's effective user.
  struct stat owner {};
  if (::fstatat(procFd, folder.c_str(), &owner, 0) != 0 || owner.st_uid != user) return std::nullopt;
  const std::string stat = readSmallFile(procFd, folder + "/stat");
  // Gone meanwhile, or ended and not yet reaped by its parent: not running.
  if (stat.empty() || processState(stat) == 'Z') return std::nullopt;
  return ProcessEntry{id, executableName(procFd, folder)};
}

// Only the children started here are reaped, so that no exit status is taken from code that waits for
// its own children.
void PosixProcessService::reapEndedChildren() {
  // waitpid gives 0 for a child still running, which stays in the set. ECHILD means there is
  // nothing left to wait for under that id, so it is dropped too; erase hands back the next
  // position, which keeps the loop valid.
  for (auto child = m_children.begin(); child != m_children.end();) {
    int status = 0;
    const pid_t result = ::waitpid(*child, &status, WNOHANG);
    child = result == *child || (result < 0 && errno == ECHILD) ? m_children.erase(child) : std::next(child);
  }
}

std::uint32_t PosixProcessService::start(const std::string& commandLine) {
  std::string shell = "/bin/sh";
  std::string option = "-c";
  std::string command = commandLine;
  // posix_spawn wants writable strings and a null at the end; the three local strings must outlive
  // the call because the vector only points into them.
  std::vector<char*> arguments{shell.data(), option.data(), command.data(), nullptr};
  // What this program ignores (see ignoreWriteSignals) the command gets as a shell would give it.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  // An ignored signal stays ignored across exec, so without this a command writing into a closed
  // pipe would get an error instead of being ended by SIGPIPE.
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // The set of default signals has no effect unless this flag is set.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t id = 0;
  const int error = ::posix_spawn(&id, shell.c_str(), nullptr, &attributes, arguments.data(), environ);
  posix_spawnattr_destroy(&attributes);
  // posix_spawn returns the error number itself. It covers only the start of the shell: a command
  // that the shell cannot find still yields an id here, and the shell then exits with 127.
  if (error != 0) {
    throw ServiceError(errors::fileNotFound,
                       "Cannot start \"" + commandLine + "\": " + std::generic_category().message(error));
  }
  m_children.insert(id);
  return static_cast<std::uint32_t>(id);
}

// The exit code has no counterpart in a signal and is ignored. True means that SIGKILL was sent,
// not that the process is already gone; the id need not be one started here.
bool PosixProcessService::terminate(std::uint32_t id, std::int32_t) {
  // 0 and ids beyond pid_t would signal process groups.
  if (id == 0 || id > static_cast<std::uint32_t>(INT_MAX)) return false;
  return ::kill(static_cast<pid_t>(id), SIGKILL) == 0;
}

// Looks up the real user, while snapshot filters by the effective one. The buffer starts at the
// system's hint, or 16384 bytes without one, and doubles as long as the record does not fit. The
// name points into that buffer, so it is copied before returning; no entry gives an empty name.
std::string PosixProcessService::userName() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd record{};
  passwd* found = nullptr;
  while (::getpwuid_r(::getuid(), &record, buffer.data(), buffer.size(), &found) == ERANGE) {
    buffer.resize(buffer.size() * 2);
  }
  return found != nullptr && found->pw_name != nullptr ? std::string(found->pw_name) : std::string();
}

}  // namespace platform::posix
