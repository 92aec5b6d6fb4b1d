#include "platform/posix/PosixProcessService.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/ServiceError.h"
#include "tests/common/TempFolder.h"

extern char** environ;

namespace platform::posix {
namespace {

using sorvane_tests::readFile;
using sorvane_tests::TempFolder;

bool listed(ProcessService& processes, std::uint32_t id, const std::string& name) {
  const auto entries = processes.snapshot();
  EXPECT_TRUE(entries.has_value());
  return std::any_of(entries->begin(), entries->end(),
                     [&](const ProcessEntry& entry) { return entry.id == id && entry.exeName == name; });
}

std::size_t countNamed(ProcessService& processes, const std::string& name) {
  const auto entries = processes.snapshot();
  return static_cast<std::size_t>(std::count_if(
      entries->begin(), entries->end(), [&](const ProcessEntry& entry) { return entry.exeName == name; }));
}

// A child running a renamed copy of sleep; killed and reaped at the end of the test.
class SleepingChild {
 public:
  explicit SleepingChild(const std::string& executable) {
    std::string program = executable;
    std::string seconds = "300";
    char* arguments[] = {program.data(), seconds.data(), nullptr};
    if (::posix_spawn(&m_id, executable.c_str(), nullptr, nullptr, arguments, environ) != 0) m_id = 0;
  }
  // Runs as another user (needs root).
  SleepingChild(const std::string& executable, uid_t user) {
    std::string program = executable;
    std::string seconds = "300";
    char* arguments[] = {program.data(), seconds.data(), nullptr};
    m_id = ::fork();
    if (m_id == 0) {
      if (::setgid(user) == 0 && ::setuid(user) == 0) ::execv(executable.c_str(), arguments);
      ::_exit(127);
    }
    if (m_id < 0) m_id = 0;
  }
  ~SleepingChild() { end(); }
  SleepingChild(const SleepingChild&) = delete;
  SleepingChild& operator=(const SleepingChild&) = delete;

  std::uint32_t id() const { return static_cast<std::uint32_t>(m_id); }
  // Killed, but left a zombie until the parent waits.
  void killWithoutReaping() {
    ::kill(m_id, SIGKILL);
    siginfo_t info{};
    ::waitid(P_PID, static_cast<id_t>(m_id), &info, WEXITED | WNOWAIT);
  }
  void end() {
    if (m_id <= 0) return;
    ::kill(m_id, SIGKILL);
    ::waitpid(m_id, nullptr, 0);
    m_id = 0;
  }

 private:
  pid_t m_id = 0;
};

TEST(ProcessService, SnapshotNamesProcessesByTheirExecutable) {
  const TempFolder folder;
  const std::string copy = folder / "Edgetest_child";
  std::filesystem::copy_file("/bin/sleep", copy);
  std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
  PosixProcessService processes;

  SleepingChild child(copy);
  ASSERT_NE(child.id(), 0u);
  EXPECT_TRUE(listed(processes, child.id(), "Edgetest_child"));
  EXPECT_EQ(countNamed(processes, "edgetest_child"), 0u);
  EXPECT_TRUE(listed(processes, static_cast<std::uint32_t>(::getpid()), "platform_tests"));

  child.killWithoutReaping();
  EXPECT_FALSE(listed(processes, child.id(), "Edgetest_child")) << "a zombie is not running";
}

TEST(ProcessService, SnapshotLeavesOutOtherUsersProcesses) {
  if (::geteuid() != 0) GTEST_SKIP() << "starting a process as another user needs root";
  PosixProcessService processes;
  SleepingChild mine("/bin/sleep");
  SleepingChild theirs("/bin/sleep", 65534);
  ASSERT_NE(theirs.id(), 0u);
  // Its user is set before the exec, so once it runs sleep it runs as that user.
  const std::string comm = "/proc/" + std::to_string(theirs.id()) + "/comm";
  for (int wait = 0; wait < 500 && readFile(comm) != "sleep\n"; ++wait)
    ::usleep(10000);
  ASSERT_EQ(readFile(comm), "sleep\n");
  EXPECT_TRUE(listed(processes, mine.id(), "sleep"));
  EXPECT_FALSE(listed(processes, theirs.id(), "sleep"));
}

TEST(ProcessService, StartedCommandsRunAndAreReapedWhenEnded) {
  const TempFolder folder;
  PosixProcessService processes;
  const std::uint32_t id = processes.start("echo started > '" + (folder / "out") + "'");
  ASSERT_GT(id, 0u);
  siginfo_t info{};
  ASSERT_EQ(::waitid(P_PID, id, &info, WEXITED | WNOWAIT), 0);  // ended, still a zombie
  EXPECT_FALSE(listed(processes, id, "sh"));
  EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(id))) << "the ended child is reaped";
  EXPECT_EQ(readFile(folder / "out"), "started\n");
}

TEST(ProcessService, TerminateKillsAndRefusesGroupIds) {
  PosixProcessService processes;
  const std::uint32_t id = processes.start("exec sleep 300");
  EXPECT_TRUE(processes.terminate(id, 1));
  int status = 0;
  ASSERT_EQ(::waitpid(static_cast<pid_t>(id), &status, 0), static_cast<pid_t>(id));
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_FALSE(processes.terminate(id, 1));
  EXPECT_FALSE(processes.terminate(0, 1));
  EXPECT_FALSE(processes.terminate(0xFFFFFFFFu, 1));
}

TEST(ProcessService, UserNameAndMissingProc) {
  EXPECT_EQ(PosixProcessService().userName(), "root");
  const TempFolder folder;
  EXPECT_FALSE(PosixProcessService(folder / "missing").snapshot().has_value());
}

}  // namespace
}  // namespace platform::posix
