#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ServerTestSupport.h"
#include "edgesim/client/Connection.h"
#include "edgesim/client/EdgeSimHost.h"
#include "edgesim/client/ServerProcess.h"
#include "solidedge/automation/Automation.h"

extern char** environ;

namespace {

using edgesim::client::ServerProcess;
using edgesim::testing::answers;
using edgesim::testing::eventually;
using edgesim::testing::hostOptions;
using edgesim::testing::TempFolder;
using solidedge::Variant;
namespace codes = solidedge::codes;

const std::string edgeSim = SORVANE_BIN_DIR "/EdgeSim";

struct CommandRun {
  int exitCode = -1;
  std::string output;
  std::string errors;
};

std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t count = 0;
  while ((count = ::read(fd, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(count));
  ::close(fd);
  return text;
}

std::string fileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every EdgeSim a test starts, directly or through a host, ends with the test: the fixture asks whatever
// answers on its socket for its process id and kills it, and kills the processes it was told about.
class ProcessTest : public ::testing::Test {
 protected:
  ProcessTest() : socketPath(folder / "run/socket") { ::setenv("EDGESIM_SOCKET", socketPath.c_str(), 1); }

  ~ProcessTest() override {
    for (ServerProcess& process : m_servers)
      process.terminate();
    for (pid_t id : m_hostProcesses)
      end(id);
    try {
      end(edgesim::client::Connection::open(socketPath)->serverProcessId());
    } catch (const solidedge::Failure&) {
    }
    ::unsetenv("EDGESIM_SOCKET");
  }

  edgesim::EdgeSimHostOptions ownHost() { return hostOptions(socketPath, edgeSim); }

  ServerProcess& serve(const std::vector<std::string>& options = {}) {
    m_servers.push_back(ServerProcess::spawn(edgeSim, socketPath, options));
    ServerProcess& process = m_servers.back();
    EXPECT_TRUE(answers(socketPath, process)) << process.errorOutput();
    return process;
  }

  void remember(edgesim::EdgeSimHost& host) {
    for (pid_t id : host.startedProcesses())
      m_hostProcesses.push_back(id);
  }

  static void end(pid_t id) {
    if (id <= 0) return;
    ::kill(id, SIGKILL);
    ::waitpid(id, nullptr, 0);
  }

  // Runs the EdgeSim command line in `folder` and collects its standard output and error output; with
  // `outputFile` the standard output goes there instead.
  CommandRun runEdgeSim(const std::vector<std::string>& arguments, const char* outputFile = nullptr) {
    int output[2];
    int errors[2];
    EXPECT_EQ(::pipe(output), 0);
    EXPECT_EQ(::pipe(errors), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputFile)
      posix_spawn_file_actions_addopen(&actions, 1, outputFile, O_WRONLY, 0);
    else
      posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, errors[0]);
    posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
    std::vector<std::string> texts{edgeSim};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
      argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t id = 0;
    const int error = ::posix_spawn(&id, edgeSim.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    ::close(errors[1]);
    CommandRun result;
    result.output = readAll(output[0]);
    result.errors = readAll(errors[0]);
    int status = 0;
    if (error == 0 && ::waitpid(id, &status, 0) == id && WIFEXITED(status))
      result.exitCode = WEXITSTATUS(status);
    return result;
  }

  TempFolder folder;
  std::string socketPath;

 private:
  std::vector<ServerProcess> m_servers;
  std::vector<pid_t> m_hostProcesses;
};

TEST_F(ProcessTest, StartLaunchesEdgeSimWhenNoneRunsAndAttachFindsIt) {
  edgesim::EdgeSimHost host(ownHost());
  EXPECT_FAILURE_CODE(host.attach("SolidEdge.Application"), codes::operationUnavailable);

  Variant app(host.start("SolidEdge.Application"));
  remember(host);
  ASSERT_EQ(host.startedProcesses().size(), 1u);
  EXPECT_EQ(app.get(58).asText(), "224.00.00.000");
  EXPECT_EQ(::getsid(host.startedProcesses().front()), host.startedProcesses().front())
      << "the server runs in a session of its own";

  edgesim::EdgeSimHost later(ownHost());
  Variant attached(later.attach("SolidEdge.Application"));
  attached.put(62, std::int32_t{0});
  EXPECT_EQ(app.get(62).asInt(), 0) << "both hosts reach the same application";
}

TEST_F(ProcessTest, StartFindsEdgeSimOnPathWhenNotBesideTheProgram) {
  const std::string savedPath = ::getenv("PATH") ? ::getenv("PATH") : "";
  ::setenv("PATH", ("relative:" + std::filesystem::path(edgeSim).parent_path().string()).c_str(), 1);
  edgesim::EdgeSimHost host(hostOptions(socketPath));
  std::optional<Variant> app;
  EXPECT_NO_THROW(app = Variant(host.start("SolidEdge.Application")));
  ::setenv("PATH", savedPath.c_str(), 1);
  remember(host);
  if (app) {
    EXPECT_EQ(app->get(58).asText(), "224.00.00.000");
  }
}

TEST_F(ProcessTest, StartThatCannotSucceedSaysWhy) {
  edgesim::EdgeSimHost missing(hostOptions(socketPath, folder / "no-such-EdgeSim"));
  EXPECT_FAILURE_CODE(missing.start("SolidEdge.Application"), codes::fileNotFound);

  edgesim::EdgeSimHost quitter(hostOptions(socketPath, "/bin/false"));
  try {
    quitter.start("SolidEdge.Application");
    FAIL() << "a program that exits at once was taken for a server";
  } catch (const solidedge::Failure& failure) {
    EXPECT_EQ(failure.code(), codes::fail);
    EXPECT_NE(failure.description().find("exit status 1"), std::string::npos) << failure.description();
  }
  EXPECT_TRUE(quitter.startedProcesses().empty());

  serve();
  edgesim::EdgeSimHost second(ownHost());
  try {
    second.start("SolidEdge.Application");
    FAIL() << "a second server started beside the first";
  } catch (const solidedge::Failure& failure) {
    EXPECT_NE(failure.description().find("already running"), std::string::npos) << failure.description();
  }

  // Runs but never answers; the server already on the socket is not the one this start waits for.
  const std::string silentProgram = folder / "silent";
  std::ofstream(silentProgram) << "#!/bin/sh\nexec sleep 60\n";
  std::filesystem::permissions(silentProgram, std::filesystem::perms::owner_all);
  edgesim::EdgeSimHost silent(hostOptions(socketPath, silentProgram, std::chrono::milliseconds(500)));
  EXPECT_FAILURE_CODE(silent.start("SolidEdge.Application"), codes::serverUnavailable);
  EXPECT_TRUE(silent.startedProcesses().empty()) << "a server that never answers is ended";
}

TEST_F(ProcessTest, QuitIsAnsweredBeforeTheServerExits) {
  ServerProcess& process = serve();
  edgesim::EdgeSimHost host(ownHost());
  Variant app(host.attach("SolidEdge.Application"));
  edgesim::EdgeSimHost other(ownHost());
  Variant bystander(other.attach("SolidEdge.Application"));

  EXPECT_NO_THROW(app.call(40));
  ASSERT_TRUE(eventually([&] { return process.exitStatus().has_value(); }));
  EXPECT_TRUE(WIFEXITED(*process.exitStatus()) && WEXITSTATUS(*process.exitStatus()) == 0);
  EXPECT_FALSE(std::filesystem::exists(socketPath));
  EXPECT_FAILURE_CODE(bystander.get(58), codes::serverUnavailable);
}

TEST_F(ProcessTest, KilledServerTurnsEveryCallIntoAFailure) {
  ServerProcess& process = serve();
  edgesim::EdgeSimHost host(ownHost());
  Variant app(host.attach("SolidEdge.Application"));
  Variant documents = app.get(21);

  // Stopped first, so the call is surely waiting when the server dies.
  ::kill(process.id(), SIGSTOP);
  auto pending = std::async(std::launch::async, [&] { return app.get(58); });
  ASSERT_EQ(pending.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  ::kill(process.id(), SIGKILL);
  ASSERT_EQ(pending.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_FAILURE_CODE(pending.get(), codes::serverUnavailable);

  EXPECT_FAILURE_CODE(documents.get(3), codes::serverUnavailable);
  EXPECT_FAILURE_CODE(app.put(18, true), codes::serverUnavailable);
  documents = Variant();  // releasing over a dead connection is quiet
  EXPECT_FAILURE_CODE(host.attach("SolidEdge.Application"), codes::operationUnavailable);
}

TEST_F(ProcessTest, TerminationSignalEndsTheServerCleanly) {
  ServerProcess& process = serve();
  ::kill(process.id(), SIGTERM);
  ASSERT_TRUE(eventually([&] { return process.exitStatus().has_value(); }));
  EXPECT_TRUE(WIFEXITED(*process.exitStatus()) && WEXITSTATUS(*process.exitStatus()) == 0);
  EXPECT_FALSE(std::filesystem::exists(socketPath));
}

TEST_F(ProcessTest, SaveBeyondTheFileSizeLimitFailsAndTheServerGoesOn) {
  const std::string draft = edgesim::testing::writeDraft(folder / "draft.dft");
  const std::string before = fileText(draft);
  ServerProcess& process = serve({"--open", draft});
  const rlimit limit{64, 64};
  ASSERT_EQ(::prlimit(process.id(), RLIMIT_FSIZE, &limit, nullptr), 0);
  edgesim::EdgeSimHost host(ownHost());
  Variant app(host.attach("SolidEdge.Application"));
  try {
    app.get(2).call("Save");
    FAIL() << "a save beyond the limit succeeded";
  } catch (const solidedge::Failure& failure) {
    EXPECT_NE(failure.description().find("File too large"), std::string::npos) << failure.description();
  }
  EXPECT_EQ(app.get(2).get("FullName").asText(), draft) << "the server still answers";
  EXPECT_EQ(fileText(draft), before);
}

// CPU time (user and system) that the process has used so far.
std::chrono::milliseconds cpuTime(pid_t process) {
  const std::string stat = fileText("/proc/" + std::to_string(process) + "/stat");
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  for (int skipped = 0; skipped < 11; ++skipped)
    fields >> field;  // state to cmajflt
  long long user = 0;
  long long system = 0;
  fields >> user >> system;
  return std::chrono::milliseconds((user + system) * 1000 / ::sysconf(_SC_CLK_TCK));
}

rlim_t lowestFreeDescriptor(pid_t process) {
  std::set<rlim_t> open;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/fd"))
    open.insert(std::stoul(entry.path().filename().string()));
  rlim_t free = 0;
  while (open.count(free) != 0)
    ++free;
  return free;
}

TEST_F(ProcessTest, OutOfDescriptorsTheServerRestsAndServesTheClientsItHas) {
  ServerProcess& process = serve();
  auto first = edgesim::client::Connection::open(socketPath);
  // The lowest free descriptor as the limit: every new one would have to lie below it.
  const rlim_t free = lowestFreeDescriptor(process.id());
  const rlimit limit{free, free};
  ASSERT_EQ(::prlimit(process.id(), RLIMIT_NOFILE, &limit, nullptr), 0);

  auto waiting =
      std::async(std::launch::async, [&] { return edgesim::client::Connection::open(socketPath); });
  const auto cpuBefore = cpuTime(process.id());
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_LT(cpuTime(process.id()) - cpuBefore, std::chrono::milliseconds(300)) << "the server spins";
  EXPECT_EQ(first->command("ping").asInt(), process.id()) << "the connected client is still served";
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);

  first.reset();  // frees a descriptor for the waiting client
  ASSERT_EQ(waiting.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_EQ(waiting.get()->command("ping").asInt(), process.id());
}

TEST_F(ProcessTest, ServeOptionsShapeTheApplication) {
  const std::string first = edgesim::testing::writeDraft(folder / "first.dft");
  const std::string second = edgesim::testing::writeDraft(folder / "second.dft");
  serve({"--version-text", "15.00.00.000", "--window-state", "0", "--open", first, "--open", second, "--fail",
         "Application:58:1:1:0x80070005"});
  edgesim::EdgeSimHost host(ownHost());
  Variant app(host.attach("SolidEdge.Application"));
  EXPECT_EQ(app.get(62).asInt(), 0);
  EXPECT_EQ(app.get(2).get("FullName").asText(), second) << "the last opened file is active";
  EXPECT_EQ(app.get(21).get(3).asInt(), 2);
  EXPECT_EQ(app.get(58).asText(), "15.00.00.000");
  EXPECT_FAILURE_CODE(app.get(58), codes::accessDenied);
  EXPECT_EQ(app.get(58).asText(), "15.00.00.000") << "the fault fired once, after one good call";
}

TEST_F(ProcessTest, CommandLineClientAsksTheRunningServer) {
  const std::string draft = edgesim::testing::writeDraft(folder / "draft.dft");
  EXPECT_EQ(runEdgeSim({"list"}).exitCode, 1) << "no server runs yet";
  serve();
  EXPECT_EQ(runEdgeSim({"open", "draft.dft"}).exitCode, 0);
  CommandRun listed = runEdgeSim({"list"});
  EXPECT_EQ(listed.exitCode, 0);
  EXPECT_EQ(listed.output, draft + "\n") << "the relative name was made absolute";
  EXPECT_EQ(runEdgeSim({"save"}).exitCode, 0);
  EXPECT_EQ(runEdgeSim({"close", "draft.dft"}).exitCode, 0);
  EXPECT_EQ(runEdgeSim({"list"}).output, "");
  EXPECT_EQ(runEdgeSim({"open", "missing.dft"}).exitCode, 1);
  EXPECT_EQ(runEdgeSim({"open"}).exitCode, 2);
  EXPECT_EQ(runEdgeSim({"fly"}).exitCode, 2);
  EXPECT_EQ(runEdgeSim({"serve", "--fail", "nonsense"}).exitCode, 2);
  EXPECT_EQ(runEdgeSim({"quit"}).exitCode, 0);
  EXPECT_TRUE(eventually([&] { return !std::filesystem::exists(socketPath); }));
}

TEST_F(ProcessTest, ShowPrintsADraftWithoutAServer) {
  edgesim::testing::writeDraft(folder / "draft.dft");
  CommandRun shown = runEdgeSim({"show", "draft.dft"});
  EXPECT_EQ(shown.exitCode, 0);
  EXPECT_NE(shown.output.find("type 2 (draft)"), std::string::npos) << shown.output;
  EXPECT_NE(shown.output.find("sheet \"A3\""), std::string::npos) << shown.output;
  std::ofstream(folder / "bad.dft") << "{";
  EXPECT_EQ(runEdgeSim({"show", "bad.dft"}).exitCode, 1);
}

TEST_F(ProcessTest, CommandLineFailuresSayWhyOnStandardError) {
  edgesim::testing::writeDraft(folder / "draft.dft");
  struct Case {
    std::vector<std::string> arguments;
    const char* outputFile;
    int exitCode;
    const char* said;
  };
  const Case cases[] = {
      {{"list"}, nullptr, 1, "EdgeSim is not running"},
      {{"show", "bad.dft"}, nullptr, 1, "bad.dft"},
      {{"show", "draft.dft"}, "/dev/full", 1, "Cannot write the output"},
      {{"show"}, nullptr, 2, "Usage: EdgeSim"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front() + (c.outputFile ? std::string(" > ") + c.outputFile : ""));
    CommandRun run = runEdgeSim(c.arguments, c.outputFile);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
  }
}

}  // namespace
