#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "ServerTestSupport.h"
#include "edgesim/client/Connection.h"
#include "edgesim/client/EdgeSimHost.h"
#include "edgesim/client/RemoteObject.h"
#include "edgesim/client/ServerProcess.h"
#include "solidedge/automation/Automation.h"
#include "solidedge/automation/ObjectModelIds.h"
#include "tests/common/Failures.h"
#include "tests/common/ScopedEnvironment.h"

// POSIX leaves the declaration of environ to the program. It is handed to posix_spawn so that the
// child sees the test's environment, EDGESIM_SOCKET included.
extern char** environ;

namespace {

using edgesim::client::ServerProcess;
using edgesim::testing::answers;
using edgesim::testing::hostOptions;
using edgesim::testing::TempFolder;
using edgesim::testing::waitUntil;
using solidedge::Variant;
namespace codes = solidedge::codes;
namespace ids = solidedge::ids;

const std::string edgeSim = SORVANE_BIN_DIR "/EdgeSim";

// An exitCode of -1 means that the program was not started or did not end by exiting; a real exit
// status lies between 0 and 255.
struct CommandRun {
  int exitCode = -1;
  std::string output;
  std::string errors;
};

// Reads until every write end of the pipe is closed, so the caller must close its own copy first.
// Takes over the descriptor and closes it.
std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t count = 0;
  while ((count = ::read(fd, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(count));
  ::close(fd);
  return text;
}

// Binary mode lets tests compare files byte for byte. A file that cannot be opened gives an empty
// string. Reading to the end of the stream, without asking for the size, also suits files under
// /proc, which report a size of 0.
std::string fileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every EdgeSim a test starts, directly or through a host, ends with the test: the fixture asks whatever
// answers on its socket for its process id and kills it, and kills the processes it was told about.
class ProcessTest : public ::testing::Test {
 protected:
  ProcessTest() : socketPath(folder / "run/socket") {}

  ~ProcessTest() override {
    for (ServerProcess& process : m_servers)
      process.terminate();
    for (pid_t id : m_hostProcesses)
      end(id);
    // Catches a server that a host started in a test that ended before calling remember(). A
    // failure to connect is the usual case, since nothing is left to answer, and it must not
    // escape from the destructor.
    try {
      end(edgesim::client::Connection::open(socketPath)->serverProcessId());
    } catch (const solidedge::Failure&) {
    }
  }

  edgesim::EdgeSimHostOptions ownHost() { return hostOptions(socketPath, edgeSim); }

  // The reference points into a vector, so a further call of serve() may invalidate it; a test
  // that serves twice must be done with the first reference by then.
  ServerProcess& serve(const std::vector<std::string>& options = {}) {
    m_servers.push_back(ServerProcess::spawn(edgeSim, socketPath, options));
    ServerProcess& process = m_servers.back();
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_TRUE(answers(socketPath, process)) << process.errorOutput();
    return process;
  }

  // Call this right after start() and before any assertion that can leave the test, so that the
  // process is ended even when the test fails.
  void remember(edgesim::EdgeSimHost& host) {
    for (pid_t id : host.startedProcesses())
      m_hostProcesses.push_back(id);
  }

  static void end(pid_t id) {
    // For kill, 0 means the caller's whole process group and -1 every process it may signal, so
    // neither must get through. The waitpid after the kill reaps the process if it is a child of
    // the test and returns at once if it is not.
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
    // The file is opened without O_CREAT, so it must exist. The output pipe then carries nothing
    // and result.output stays empty.
    if (outputFile)
      posix_spawn_file_actions_addopen(&actions, 1, outputFile, O_WRONLY, 0);
    else
      posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
    // The child has no use for the read ends; they belong to this process, which drains them
    // below.
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, errors[0]);
    // Relative names in the arguments, such as "draft.dft", are thereby looked up in the test's
    // folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
    std::vector<std::string> texts{edgeSim};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of `texts`, so they are taken once that vector is
    // complete; growing it afterwards could move the strings.
    std::vector<char*> argv;
    for (std::string& text : texts)
      argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t id = 0;
    // posix_spawn returns its error number instead of setting errno, and the id is meaningful just
    // when that number is 0.
    const int error = ::posix_spawn(&id, edgeSim.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent's write ends are closed right after this and before any reading. While they
    // stayed open, readAll would not reach the end of the output, even after the child had exited.
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    ::close(errors[1]);
    CommandRun result;
    result.output = readAll(output[0]);
    result.errors = readAll(errors[0]);
    // The child is waited for after its output has been read; waiting first could block for good
    // on a child that is itself stuck writing to a full pipe.
    int status = 0;
    if (error == 0 && ::waitpid(id, &status, 0) == id && WIFEXITED(status))
      result.exitCode = WEXITSTATUS(status);
    return result;
  }

  // The order of these members matters: the socket path is built from the folder, and the
  // environment variable from the socket path. Destruction runs the other way, so the variable is
  // restored before the folder goes.
  TempFolder folder;
  std::string socketPath;
  // Commands run by runEdgeSim get no socket argument; this variable leads them to the server of
  // this test.
  sorvane_tests::ScopedEnvironment socketVariable{"EDGESIM_SOCKET", socketPath};

 private:
  std::vector<ServerProcess> m_servers;
  std::vector<pid_t> m_hostProcesses;
};

// A started command takes effect when its time comes though no client calls meanwhile: the copy reaches
// the clipboard, which a client sees without asking EdgeSim.
TEST_F(ProcessTest, AStartedCommandTakesEffectLateWithoutAFurtherCall) {
  const std::string draft = folder / "a.dft";
  std::ofstream(draft) << R"({"edgesim": 2, "type": 2, "units": "mm", "properties": [], "blocks": [],
    "sections": {"working": [{"name": "Sheet1", "form": 31, "width": 0.42, "height": 0.297,
                              "layers": [{"name": "Default", "show": true}],
                              "objects": [{"kind": "TextBox", "text": "x", "visible": true, "layer": "Default"}]}],
                 "background": []},
    "activeSheet": "Sheet1"})";
  serve({"--command-latency", "200", "--open", draft});
  edgesim::EdgeSimHost host(ownHost());
  const Variant app(host.attach("SolidEdge.Application"));
  app.get(ids::application::ActiveWindow).get("SelectSet").call("AddAll");
  const std::string clipboard = folder / "run/clipboard";
  const auto started = std::chrono::steady_clock::now();
  app.call(ids::application::StartCommand, ids::commands::Copy);
  EXPECT_EQ(fileText(clipboard), "") << "not at once";
  ASSERT_TRUE(waitUntil([&] { return !fileText(clipboard).empty(); })) << "never";
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
}

TEST_F(ProcessTest, StartLaunchesEdgeSimWhenNoneRunsAndAttachFindsIt) {
  edgesim::EdgeSimHost host(ownHost());
  // Attaching does not start a server, so it fails while none runs.
  EXPECT_FAILURE_CODE(host.attach("SolidEdge.Application"), codes::operationUnavailable);

  Variant app(host.start("SolidEdge.Application"));
  remember(host);
  ASSERT_EQ(host.startedProcesses().size(), 1u);
  EXPECT_EQ(app.get(ids::application::Version).asText(), "224.00.00.000");
  // A process whose session id equals its own id leads that session, so signals from the terminal
  // of the test's session do not reach it.
  EXPECT_EQ(::getsid(host.startedProcesses().front()), host.startedProcesses().front())
      << "the server runs in a session of its own";

  // A second host with the same socket stands for another client program. Its write is read back
  // through the first host's object.
  edgesim::EdgeSimHost later(ownHost());
  Variant attached(later.attach("SolidEdge.Application"));
  attached.put(ids::application::WindowState, std::int32_t{0});
  EXPECT_EQ(app.get(ids::application::WindowState).asInt(), 0) << "both hosts reach the same application";
}

TEST_F(ProcessTest, StartFindsEdgeSimOnPathWhenNotBesideTheProgram) {
  // These options name no program, so the host has to search for one.
  edgesim::EdgeSimHost host(hostOptions(socketPath));
  // Declared outside the block so that PATH is already restored when the application is used.
  std::optional<Variant> app;
  {
    // The first entry is a relative directory name, which the search has to get past to reach the
    // folder that holds EdgeSim.
    const sorvane_tests::ScopedEnvironment path(
        "PATH", "relative:" + std::filesystem::path(edgeSim).parent_path().string());
    EXPECT_NO_THROW(app = Variant(host.start("SolidEdge.Application")));
  }
  remember(host);
  if (app) {
    EXPECT_EQ(app->get(ids::application::Version).asText(), "224.00.00.000");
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
  EXPECT_FAILURE_CODE(silent.start("SolidEdge.Application"), codes::serverExecutionFailed);
  EXPECT_TRUE(silent.startedProcesses().empty()) << "a server that never answers is ended";
}

// A server that starts but never answers, or answers late: each start is bounded, one that does not
// answer is ended and started once more, and the failure after the second says what failed.
TEST_F(ProcessTest, AStartedServerThatDoesNotAnswerIsEndedAndStartedOnceMore) {
  // Each start notes its process id; the first `silentStarts` starts sleep instead of serving.
  const auto program = [&](const std::string& name, int silentStarts, const char* delay = "0") {
    const std::string path = folder / name;
    std::ofstream(path) << "#!/bin/sh\necho $$ >> " << path << ".pids\n"
                        << "count=$(wc -l < " << path << ".pids)\n"
                        << "if [ \"$count\" -le " << silentStarts << " ]; then exec sleep 60; fi\n"
                        << "sleep " << delay << "\nexec " << edgeSim << " \"$@\"\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
  };
  const auto startedIds = [&](const std::string& path) {
    std::vector<pid_t> ids;
    std::ifstream file(path + ".pids");
    for (pid_t id = 0; file >> id;)
      ids.push_back(id);
    return ids;
  };
  const auto ended = [](pid_t id) { return ::kill(id, 0) != 0; };
  constexpr auto bound = std::chrono::milliseconds(1500);

  const std::string never = program("never", 2);
  edgesim::EdgeSimHost silent(hostOptions(socketPath, never, bound));
  const auto begin = std::chrono::steady_clock::now();
  try {
    silent.start("SolidEdge.Application");
    FAIL() << "a server that never answers was taken";
  } catch (const solidedge::Failure& failure) {
    EXPECT_EQ(failure.code(), codes::serverExecutionFailed);
    EXPECT_NE(failure.description().find("Solid Edge was started but does not answer (0x80080005"),
              std::string::npos)
        << failure.description();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 4 * bound) << "two bounded tries, not more";
  const std::vector<pid_t> tried = startedIds(never);
  ASSERT_EQ(tried.size(), 2u) << "started once more, then given up";
  for (pid_t id : tried)
    EXPECT_TRUE(ended(id)) << id;

  const std::string once = program("once", 1);
  edgesim::EdgeSimHost second(hostOptions(socketPath, once, bound));
  Variant application(second.start("SolidEdge.Application"));
  remember(second);
  EXPECT_EQ(application.get("Version").asText(), "224.00.00.000");
  ASSERT_EQ(startedIds(once).size(), 2u);
  EXPECT_TRUE(ended(startedIds(once).front())) << "the silent first server is ended";
  application.call("Quit");
  EXPECT_TRUE(waitUntil([&] { return second.startedProcesses().empty(); }));

  const std::string late = program("late", 0, "0.5");
  edgesim::EdgeSimHost patient(hostOptions(socketPath, late, bound));
  EXPECT_EQ(Variant(patient.start("SolidEdge.Application")).get("Version").asText(), "224.00.00.000");
  remember(patient);
  EXPECT_EQ(startedIds(late).size(), 1u) << "a server that answers late but in time is kept";
}

TEST_F(ProcessTest, QuitIsAnsweredBeforeTheServerExits) {
  ServerProcess& process = serve();
  edgesim::EdgeSimHost host(ownHost());
  Variant app(host.attach("SolidEdge.Application"));
  edgesim::EdgeSimHost other(ownHost());
  Variant bystander(other.attach("SolidEdge.Application"));

  // Had the server exited before replying, this call would fail with serverUnavailable.
  EXPECT_NO_THROW(app.call(ids::application::Quit));
  // An ASSERT, because the exit status is dereferenced in the next check.
  ASSERT_TRUE(waitUntil([&] { return process.exitStatus().has_value(); }));
  EXPECT_TRUE(WIFEXITED(*process.exitStatus()) && WEXITSTATUS(*process.exitStatus()) == 0);
  EXPECT_FALSE(std::filesystem::exists(socketPath));
  // Another client's connection ends with the server, and its next call reports that as a failure.
  EXPECT_FAILURE_CODE(bystander.get(ids::application::Version), codes::serverUnavailable);
}

TEST_F(ProcessTest, KilledServerTurnsEveryCallIntoAFailure) {
  ServerProcess& process = serve();
  edgesim::EdgeSimHost host(ownHost());
  Variant app(host.attach("SolidEdge.Application"));
  Variant documents = app.get(ids::application::Documents);

  // Stopped first, so the call is surely waiting when the server dies.
  ::kill(process.id(), SIGSTOP);
  auto pending = std::async(std::launch::async, [&] { return app.get(ids::application::Version); });
  // A timeout is the wanted result here: the call is still waiting for the stopped server.
  ASSERT_EQ(pending.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  ::kill(process.id(), SIGKILL);
  // The 20 seconds are an upper bound; a call that did not notice the server's death would fail
  // the test here.
  ASSERT_EQ(pending.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  // get() rethrows in this thread the failure that was raised in the other one.
  EXPECT_FAILURE_CODE(pending.get(), codes::serverUnavailable);

  EXPECT_FAILURE_CODE(documents.get(ids::documents::Count), codes::serverUnavailable);
  EXPECT_FAILURE_CODE(app.put(ids::application::DisplayAlerts, true), codes::serverUnavailable);
  documents = Variant();  // releasing over a dead connection is quiet
  // SIGKILL leaves the server no chance to remove its socket file, so a socket that nobody listens
  // on has to count as no server running.
  EXPECT_FAILURE_CODE(host.attach("SolidEdge.Application"), codes::operationUnavailable);
}

TEST_F(ProcessTest, TerminationSignalEndsTheServerCleanly) {
  ServerProcess& process = serve();
  ::kill(process.id(), SIGTERM);
  ASSERT_TRUE(waitUntil([&] { return process.exitStatus().has_value(); }));
  // WIFEXITED is true for a process that exited and false for one that a signal ended, so the
  // server must catch SIGTERM and shut down by itself.
  EXPECT_TRUE(WIFEXITED(*process.exitStatus()) && WEXITSTATUS(*process.exitStatus()) == 0);
  EXPECT_FALSE(std::filesystem::exists(socketPath));
}

// The threads of `process` other than its first that have `signal` blocked, and all the others.
std::pair<int, int> threadsBlocking(pid_t process, int signal) {
  std::pair<int, int> counts;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task")) {
    if (task.path().filename() == std::to_string(process)) continue;
    std::istringstream status(fileText(task.path() / "status"));
    std::string line;
    while (std::getline(status, line) && line.rfind("SigBlk:", 0) != 0) {
    }
    const unsigned long long blocked = std::stoull(line.substr(7), nullptr, 16);
    ++((blocked >> (signal - 1)) & 1 ? counts.first : counts.second);
  }
  return counts;
}

// A termination signal can only reach the thread that waits for it, not one of the connections' threads
// waiting for their clients' next requests (where it would set the flag unseen).
TEST_F(ProcessTest, TerminationSignalEndsTheServerPromptlyWhileClientsWaitToCall) {
  ServerProcess& process = serve();
  std::vector<std::unique_ptr<edgesim::EdgeSimHost>> clients;
  for (int client = 0; client < 4; ++client) {
    clients.push_back(std::make_unique<edgesim::EdgeSimHost>(ownHost()));
    Variant(clients.back()->attach("SolidEdge.Application")).get(ids::application::Version);
  }
  for (const int signal : {SIGTERM, SIGINT}) {
    const auto [blocking, others] = threadsBlocking(process.id(), signal);
    EXPECT_GE(blocking, 4) << strsignal(signal);
    EXPECT_EQ(others, 0) << strsignal(signal);
  }
  const auto start = std::chrono::steady_clock::now();
  ::kill(process.id(), SIGTERM);
  ASSERT_TRUE(waitUntil([&] { return process.exitStatus().has_value(); }, std::chrono::seconds(10)));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_TRUE(WIFEXITED(*process.exitStatus()) && WEXITSTATUS(*process.exitStatus()) == 0);
  EXPECT_FALSE(std::filesystem::exists(socketPath));
}

TEST_F(ProcessTest, SaveBeyondTheFileSizeLimitFailsAndTheServerGoesOn) {
  const std::string draft = edgesim::testing::writeDraft(folder / "draft.dft");
  const std::string before = fileText(draft);
  ServerProcess& process = serve({"--open", draft});
  // At 64 bytes the limit is smaller than the draft. prlimit sets it on the running server alone,
  // so the test itself can still write files of full size.
  const rlimit limit{64, 64};
  ASSERT_EQ(::prlimit(process.id(), RLIMIT_FSIZE, &limit, nullptr), 0);
  edgesim::EdgeSimHost host(ownHost());
  Variant app(host.attach("SolidEdge.Application"));
  try {
    app.get(ids::application::ActiveDocument).call("Save");
    FAIL() << "a save beyond the limit succeeded";
  } catch (const solidedge::Failure& failure) {
    // This is the system's text for EFBIG. By default a write beyond the limit raises SIGXFSZ,
    // which ends the process, so getting this message also shows that the signal did not kill the
    // server.
    EXPECT_NE(failure.description().find("File too large"), std::string::npos) << failure.description();
  }
  EXPECT_EQ(app.get(ids::application::ActiveDocument).get("FullName").asText(), draft)
      << "the server still answers";
  // A failed save must leave the earlier file whole, neither truncated nor partly written.
  EXPECT_EQ(fileText(draft), before);
}

// CPU time (user and system) that the process has used so far.
std::chrono::milliseconds cpuTime(pid_t process) {
  const std::string stat = fileText("/proc/" + std::to_string(process) + "/stat");
  // The program name stands in parentheses and may itself contain spaces or parentheses, so the
  // fields are counted from the last one. The 2 skips it and the space behind it.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  for (int skipped = 0; skipped < 11; ++skipped)
    fields >> field;  // state to cmajflt
  long long user = 0;
  long long system = 0;
  fields >> user >> system;
  // Converts clock ticks to milliseconds, multiplying first so that the division loses little: at
  // 100 ticks a second, 25 ticks give 250 ms.
  return std::chrono::milliseconds((user + system) * 1000 / ::sysconf(_SC_CLK_TCK));
}

// Counts up from 0 to the first number not in use: with 0, 1, 2, 3 and 5 open the result is 4. The
// answer holds just as long as the process opens and closes nothing, so the server must be idle.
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
  // The limit is one above the highest number that may be given out. With 0 to 6 open it becomes
  // 7, and 0 to 6 are taken. Descriptors that are already open keep working.
  const rlimit limit{free, free};
  ASSERT_EQ(::prlimit(process.id(), RLIMIT_NOFILE, &limit, nullptr), 0);

  // The server has no descriptor left to accept this connection with, so open() stays blocked and
  // needs a thread of its own.
  auto waiting =
      std::async(std::launch::async, [&] { return edgesim::client::Connection::open(socketPath); });
  // A listening socket with a waiting client keeps reporting that it is ready. A loop that retried
  // at once after each failed accept would use nearly the whole second of CPU time, far above the
  // 300 ms allowed.
  const auto cpuBefore = cpuTime(process.id());
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_LT(cpuTime(process.id()) - cpuBefore, std::chrono::milliseconds(300)) << "the server spins";
  EXPECT_EQ(first->command("ping").asInt(), process.id()) << "the connected client is still served";
  // Checked without waiting: the second client must still be held up after the first has been
  // served.
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);

  first.reset();  // frees a descriptor for the waiting client
  ASSERT_EQ(waiting.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_EQ(waiting.get()->command("ping").asInt(), process.id());
}

TEST_F(ProcessTest, ServeOptionsShapeTheApplication) {
  const std::string first = edgesim::testing::writeDraft(folder / "first.dft");
  const std::string second = edgesim::testing::writeDraft(folder / "second.dft");
  // The fault rule lets one read of Version pass, fails the next one with 0x80070005, the code for
  // access denied, and is then used up. The three reads at the end of the test follow exactly that
  // course.
  serve({"--version-text", "15.00.00.000", "--window-state", "0", "--open", first, "--open", second, "--fail",
         "Application:" + std::to_string(ids::application::Version) + ":1:1:0x80070005"});
  edgesim::EdgeSimHost host(ownHost());
  Variant app(host.attach("SolidEdge.Application"));
  EXPECT_EQ(app.get(ids::application::WindowState).asInt(), 0);
  EXPECT_EQ(app.get(ids::application::ActiveDocument).get("FullName").asText(), second)
      << "the last opened file is active";
  EXPECT_EQ(app.get(ids::application::Documents).get(ids::documents::Count).asInt(), 2);
  EXPECT_EQ(app.get(ids::application::Version).asText(), "15.00.00.000");
  EXPECT_FAILURE_CODE(app.get(ids::application::Version), codes::accessDenied);
  EXPECT_EQ(app.get(ids::application::Version).asText(), "15.00.00.000")
      << "the fault fired once, after one good call";
}

// With shifted dispatch ids no member is served under Sorvane's number: a member given by its documented
// name and number still works (by name), a bare number fails, and the host notes each differing name once.
TEST_F(ProcessTest, ShiftedIdsReachMembersOnlyByNameAndTheHostNotesEachDifferenceOnce) {
  const std::string draft = edgesim::testing::writeDraft(folder / "draft.dft");
  serve({"--dispatch-ids", "shifted", "--open", draft});
  edgesim::EdgeSimHost host(ownHost());
  std::vector<std::string> notes;
  host.setMemberNotes([&](const std::string& text) { notes.push_back(text); });
  const Variant app(host.attach("SolidEdge.Application"));

  for (int round = 0; round < 2; ++round) {
    const Variant sheet = app.get(ids::application::ActiveDocument).get(ids::draft::ActiveSheet);
    EXPECT_FALSE(sheet.get(ids::sheet::Name).asText().empty());
    const auto* remote = dynamic_cast<const edgesim::client::RemoteObject*>(sheet.asObject().get());
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->kind(), "Sheet");
  }
  EXPECT_EQ(sorvane_tests::failureCode([&] { app.get(ids::application::ActiveDocument.id); }),
            codes::memberNotFound);
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "The application gives Application.ActiveDocument the dispatch id 1048578, not 2; it "
                       "is called by its name",
                       "The application gives Document.ActiveSheet the dispatch id 1052774, not 4198; it is "
                       "called by its name",
                       "The application gives Sheet.Name the dispatch id 1048682, not 106; it is called by "
                       "its name"}));
}

// A batch of reads travels as one request, and each read has the outcome it has when made alone: values,
// objects that work as proxies, its own failure (a fault rule's too), its target's failure.
TEST_F(ProcessTest, ABatchOfReadsIsOneRoundTripWithTheOutcomesOfSingleReads) {
  const std::string draft = edgesim::testing::writeDraft(folder / "draft.dft");
  serve({"--open", draft, "--fail", "SheetSetup:" + std::to_string(ids::sheetSetup::FormNumber)});
  // A connection is used directly here because it counts its round trips.
  auto connection = edgesim::client::Connection::open(socketPath);
  const Variant document = Variant(connection->application()).get(ids::application::ActiveDocument);

  solidedge::CallBatch batch;
  // These calls just record what is to be read. The exchange happens when the first result is
  // asked for.
  const auto sections = batch.get(document, ids::draft::Sections);
  const auto sheets = batch.items(batch.get(
      batch.get(sections, ids::DefaultMember, {ids::sections::BackgroundItem}), ids::section::Sheets));
  const auto allSheets = batch.get(document, ids::draft::Sheets);
  // The cases in order: a plain value, a value of an object picked by index, a read that the fault
  // rule fails, a read on a member that does not exist, and a read on a text where an object is
  // needed.
  const std::vector<solidedge::CallBatch::Read> reads{
      batch.get(document, "FullName"),
      batch.get(batch.get(allSheets, ids::DefaultMember, {std::int32_t{1}}), ids::sheet::Name),
      batch.get(
          batch.get(batch.get(allSheets, ids::DefaultMember, {std::int32_t{1}}), ids::sheet::SheetSetup),
          ids::sheetSetup::FormNumber),
      batch.get(batch.get(document, "NoSuchMember"), "Name"),
      batch.get(batch.get(document, "FullName"), "Name"),
  };
  // The same reads as single calls. Both lists are compared by index, so they must keep the same
  // order.
  const std::vector<std::function<Variant()>> alone{
      [&] { return document.get("FullName"); },
      [&] {
        return document.get(ids::draft::Sheets)
            .get(ids::DefaultMember, std::int32_t{1})
            .get(ids::sheet::Name);
      },
      [&] {
        return document.get(ids::draft::Sheets)
            .get(ids::DefaultMember, std::int32_t{1})
            .get(ids::sheet::SheetSetup)
            .get(ids::sheetSetup::FormNumber);
      },
      [&] { return document.get("NoSuchMember").get("Name"); },
      [&] { return document.get("FullName").get("Name"); },
  };
  // Turns a value or a failure into text, so that one comparison covers both kinds of outcome.
  const auto outcome = [](const std::function<Variant()>& read) {
    try {
      return read().debugString();
    } catch (const solidedge::Failure& failure) {
      return solidedge::failureText(failure);
    }
  };

  // Taken after the recording and before the first value, so the difference is the cost of the
  // batch alone.
  const std::size_t before = connection->roundTrips();
  const std::string first = outcome([&] { return batch.value(reads[0]); });
  EXPECT_EQ(connection->roundTrips(), before + 1);
  // Covers the intermediate reads too, such as the sheet on the way to its name, and not just
  // those in `reads`.
  for (std::size_t place = 0; place < batch.size(); ++place)
    EXPECT_TRUE(batch.answered(place)) << place;
  std::vector<std::string> batched{first};
  for (std::size_t index = 1; index < reads.size(); ++index)
    batched.push_back(outcome([&] { return batch.value(reads[index]); }));
  EXPECT_EQ(connection->roundTrips(), before + 1) << "every read came with the first";
  for (std::size_t index = 0; index < reads.size(); ++index)
    EXPECT_EQ(batched[index], outcome(alone[index])) << index;
  // Without this check the comparison above would also pass if the rule fired in neither case.
  EXPECT_NE(sorvane_tests::failureCode([&] { alone[2](); }), 0) << "the fault rule fires for the read alone";

  std::vector<std::string> names;
  // The listed sheets are used as ordinary objects here, after the batch is done.
  for (const Variant& sheet : batch.list(sheets))
    names.push_back(sheet.get(ids::sheet::Name).asText());
  EXPECT_EQ(names, std::vector<std::string>{"A3"});
}

// Reads over each element travel with their list in the one request and have the outcomes of the same
// reads made alone on each element: values, objects, a fault rule's failure, a failed list's failure.
TEST_F(ProcessTest, ReadsOverEachElementTravelWithTheirListAndHaveTheOutcomesOfSingleReads) {
  const std::string draft = edgesim::testing::writeDraft(folder / "draft.dft");
  serve({"--open", draft, "--fail", "SheetSetup:" + std::to_string(ids::sheetSetup::FormNumber)});
  auto connection = edgesim::client::Connection::open(socketPath);
  const Variant document = Variant(connection->application()).get(ids::application::ActiveDocument);

  solidedge::CallBatch batch;
  const auto sheets = batch.items(batch.get(document, ids::draft::Sheets));
  const auto names = batch.each(sheets, ids::sheet::Name);
  const auto setups = batch.each(sheets, ids::sheet::SheetSetup);
  // Reads over elements can be chained: this one takes the setup of each sheet and reads the width
  // from it.
  const auto widths = batch.each(setups, ids::sheetSetup::Width);
  const auto forms = batch.each(setups, ids::sheetSetup::FormNumber);
  const auto overFailed = batch.each(batch.items(batch.get(document, "NoSuchMember")), ids::sheet::Name);

  const std::size_t before = connection->roundTrips();
  // Asking for the number of elements is what sends the batch.
  const std::size_t count = batch.elementCount(names);
  EXPECT_EQ(connection->roundTrips(), before + 1);
  for (std::size_t place = 0; place < batch.size(); ++place)
    EXPECT_TRUE(batch.answered(place)) << place;
  const auto outcome = [](const std::function<Variant()>& read) {
    try {
      return read().debugString();
    } catch (const solidedge::Failure& failure) {
      return solidedge::failureText(failure);
    }
  };
  std::vector<std::string> batched;
  // Adds name, width and form for each sheet in turn, so with two sheets the width of the second
  // is at place 4. The loop over the single reads below must add them in the same order.
  for (std::size_t index = 0; index < count; ++index) {
    batched.push_back(outcome([&] { return batch.value(names, index); }));
    batched.push_back(outcome([&] { return batch.value(widths, index); }));
    batched.push_back(outcome([&] { return batch.value(forms, index); }));
    EXPECT_TRUE(batch.value(setups, index).isObject());
  }
  // The count is wrapped in a Variant just to fit `outcome`; what is expected here is the failure
  // of the list, raised by elementCount.
  const std::string failedList =
      outcome([&] { return Variant(std::int32_t(batch.elementCount(overFailed))); });
  EXPECT_EQ(connection->roundTrips(), before + 1) << "every element came with the first";

  std::vector<std::string> alone;
  const std::vector<Variant> all = document.get(ids::draft::Sheets).items();
  ASSERT_EQ(all.size(), count);
  // With fewer than two sheets the test could not tell results for each element from one result
  // used for all.
  ASSERT_GE(count, 2u);
  for (const Variant& sheet : all) {
    alone.push_back(outcome([&] { return sheet.get(ids::sheet::Name); }));
    alone.push_back(outcome([&] { return sheet.get(ids::sheet::SheetSetup).get(ids::sheetSetup::Width); }));
    alone.push_back(
        outcome([&] { return sheet.get(ids::sheet::SheetSetup).get(ids::sheetSetup::FormNumber); }));
  }
  EXPECT_EQ(batched, alone);
  EXPECT_NE(sorvane_tests::failureCode([&] { document.get("NoSuchMember"); }), 0);
  EXPECT_EQ(failedList, outcome([&] { return document.get("NoSuchMember"); }));
}

// A call heads the batch of the reads of what it gives: opening a draft travels with them in one request,
// once, and has the outcomes of the same calls made alone; a failed opening fails its reads.
TEST_F(ProcessTest, ACallTravelsWithTheReadsOfWhatItGivesAndIsMadeOnce) {
  const std::string draft = edgesim::testing::writeDraft(folder / "draft.dft");
  const std::string missing = folder / "missing.dft";
  serve({});
  auto connection = edgesim::client::Connection::open(socketPath);
  const Variant documents = Variant(connection->application()).get(ids::application::Documents);

  solidedge::CallBatch batch;
  const auto opened = batch.call(documents, ids::documents::Open, {}, {solidedge::named("Filename", draft)});
  const auto name = batch.get(opened, "FullName");
  const auto sheets = batch.items(batch.get(opened, ids::draft::Sheets));
  const auto failed =
      batch.call(documents, ids::documents::Open, {}, {solidedge::named("Filename", missing)});
  const auto overFailed = batch.get(failed, "FullName");
  // Recorded after both openings. Its value of 1 shows that calls and reads run in the order they
  // were recorded and that the failed opening adds no document.
  const auto count = batch.get(documents, ids::documents::Count);

  const std::size_t before = connection->roundTrips();
  const std::string batchedName = batch.value(name).asText();
  EXPECT_EQ(connection->roundTrips(), before + 1);
  EXPECT_EQ(batch.value(count).asInt(), 1) << "opened once, before the count was read";
  const std::int32_t failure = sorvane_tests::failureCode([&] { batch.value(overFailed); });
  EXPECT_EQ(connection->roundTrips(), before + 1) << "every read came with the first";

  // Opens the same file a second time. The count at the end of the test is still 1, so this gives
  // the document that is already open.
  const Variant alone = documents.call(ids::documents::Open, solidedge::named("Filename", draft));
  EXPECT_EQ(batchedName, alone.get("FullName").asText());
  EXPECT_EQ(batch.list(sheets).size(), alone.get(ids::draft::Sheets).items().size());
  // failureCode gives 0 when nothing fails, so this rules out that the two codes are equal because
  // both calls succeeded.
  EXPECT_NE(failure, 0);
  EXPECT_EQ(failure, sorvane_tests::failureCode([&] {
              documents.call(ids::documents::Open, solidedge::named("Filename", missing));
            }));
  EXPECT_EQ(documents.get(ids::documents::Count).asInt(), 1);
}

// A batch whose exchange fails (the server crashes at the call) fails every read it sent, and nothing is
// sent again when the others are asked for.
TEST_F(ProcessTest, ABatchWhoseExchangeFailsFailsEveryReadItSent) {
  const std::string draft = edgesim::testing::writeDraft(folder / "draft.dft");
  // The server ends at the Open call, so the request that carries it gets no reply.
  serve({"--crash", "Documents:" + std::to_string(ids::documents::Open)});
  auto connection = edgesim::client::Connection::open(socketPath);
  const Variant documents = Variant(connection->application()).get(ids::application::Documents);

  solidedge::CallBatch batch;
  const auto opened = batch.call(documents, ids::documents::Open, {}, {solidedge::named("Filename", draft)});
  const auto name = batch.get(opened, "FullName");
  // Does not depend on the opening, yet shares its request and therefore its failure.
  const auto count = batch.get(documents, ids::documents::Count);
  const std::size_t before = connection->roundTrips();
  EXPECT_EQ(sorvane_tests::failureCode([&] { batch.value(name); }), codes::serverUnavailable);
  // Answered here means settled: a read whose exchange failed counts as answered and is not sent
  // again.
  EXPECT_TRUE(batch.answered(opened.place) && batch.answered(count.place));
  EXPECT_EQ(sorvane_tests::failureCode([&] { batch.value(count); }), codes::serverUnavailable);
  EXPECT_EQ(connection->roundTrips(), before + 1);
}

// A crash ends the server at the call, before it answers or writes anything; a hang answers nothing and
// keeps the process; the client's deadline ends the wait for a hung call.
TEST_F(ProcessTest, CrashAndHangFaultsEndOrStopTheApplicationAtTheirCall) {
  const std::string draft = edgesim::testing::writeDraft(folder / "draft.dft");
  const std::string version = std::to_string(ids::application::Version);
  {
    // The trailing 1 lets one Save pass, so the crash comes with the second.
    ServerProcess& process = serve({"--open", draft, "--crash", "Document:Save:1"});
    edgesim::EdgeSimHost host(ownHost());
    Variant document = Variant(host.attach("SolidEdge.Application")).get(ids::application::ActiveDocument);
    document.call("Save");
    // Read after the first save, because that save may have written the draft differently from how
    // it was set up.
    const std::string saved = fileText(draft);
    std::ofstream(draft, std::ios::app) << " ";  // a save would rewrite this
    EXPECT_FAILURE_CODE(document.call("Save"), codes::serverUnavailable);
    ASSERT_TRUE(waitUntil([&] { return process.exitStatus().has_value(); }));
    EXPECT_TRUE(WIFEXITED(*process.exitStatus()));
    // This exit status tells the injected crash from any other way the server might end.
    EXPECT_EQ(WEXITSTATUS(*process.exitStatus()), edgesim::crashExitStatus);
    EXPECT_EQ(fileText(draft), saved + " ");
  }
  {
    // The first server has exited by now, so this one can take over the same socket path.
    ServerProcess& process = serve({"--hang", "Application:" + version + ":2"});
    edgesim::EdgeSimHost host(ownHost());
    Variant app(host.attach("SolidEdge.Application"));
    // The deadline is a point in time and not a duration for each call, so every stage below sets
    // a new one.
    host.setCallDeadline(std::chrono::steady_clock::now() + std::chrono::seconds(30));
    EXPECT_EQ(app.get(ids::application::Version).asText(), "224.00.00.000");
    EXPECT_EQ(app.get(ids::application::Version).asText(), "224.00.00.000") << "two calls are skipped";
    const auto start = std::chrono::steady_clock::now();
    // Counted from the same `start` as the measurement, so the wait cannot properly be shorter
    // than 300 ms; the bound of 5 seconds leaves room for a slow machine.
    host.setCallDeadline(start + std::chrono::milliseconds(300));
    EXPECT_FAILURE_CODE(app.get(ids::application::Version), codes::callTimedOut);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    EXPECT_LT(waited, std::chrono::seconds(5));
    // The connection of a call that timed out is given up.
    EXPECT_FAILURE_CODE(app.get(ids::application::Version), codes::serverUnavailable);
    EXPECT_FALSE(process.exitStatus().has_value()) << "a hung application stays alive";
    // The earlier deadline has already passed, so attaching needs a fresh one to have any time at
    // all.
    host.setCallDeadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(300));
    // Attaching to a hung application ends by the deadline too.
    EXPECT_FAILURE_CODE(host.attach("SolidEdge.Application"), codes::callTimedOut);
    end(process.id());
  }
}

// The faulty saves leave the objects of the sheets they name out of the file: the first background sheet,
// or sheets by name in any section.
TEST_F(ProcessTest, CorruptSavesWriteTheirSheetsWithoutObjects) {
  struct Case {
    std::vector<std::string> fault;
    std::string lost;
    std::string kept;
  };
  const std::vector<Case> cases{{{"--corrupt-save"}, "Frame", "Note"},
                                {{"--corrupt-sheet", "Blatt1"}, "Note", "Frame"},
                                {{"--corrupt-sheet", "A3"}, "Frame", "Note"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.fault.back());
    const std::string draft = folder / "draft.dft";
    std::ofstream(draft) << R"({"edgesim": 2, "type": 2, "units": "mm", "properties": [], "blocks": [],
      "sections": {
        "working": [{"name": "Blatt1", "background": "A3", "form": 31, "width": 0.42, "height": 0.297,
                     "layers": [{"name": "Default", "show": true}],
                     "objects": [{"kind": "TextBox", "text": "Note", "visible": true, "layer": "Default",
                                  "geometry": [0, 0]}]}],
        "background": [{"name": "A3", "form": 31, "width": 0.42, "height": 0.297,
                        "layers": [{"name": "Default", "show": true}],
                        "objects": [{"kind": "TextBox", "text": "Frame", "visible": true, "layer": "Default",
                                     "geometry": [0, 0]}]}]},
      "activeSheet": "Blatt1"})";
    std::vector<std::string> arguments{"--open", draft};
    arguments.insert(arguments.end(), test.fault.begin(), test.fault.end());
    ServerProcess& process = serve(arguments);
    {
      edgesim::EdgeSimHost host(ownHost());
      Variant app(host.attach("SolidEdge.Application"));
      app.get(ids::application::ActiveDocument).call("Save");
    }
    const std::string shown = runEdgeSim({"show", draft}).output;
    EXPECT_EQ(shown.find(test.lost), std::string::npos) << shown;
    EXPECT_NE(shown.find(test.kept), std::string::npos) << shown;
    EXPECT_NE(shown.find("sheet \"A3\""), std::string::npos) << shown;
    end(process.id());
  }
}

TEST_F(ProcessTest, CommandLineClientAsksTheRunningServer) {
  const std::string draft = edgesim::testing::writeDraft(folder / "draft.dft");
  // Exit status 1 stands for a command that failed and 2 for a command line that is wrong, as the
  // calls further down show.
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
  // The quit command can return before the server is gone, so the removal of the socket is waited
  // for.
  EXPECT_TRUE(waitUntil([&] { return !std::filesystem::exists(socketPath); }));
}

TEST_F(ProcessTest, ShowPrintsADraftWithoutAServer) {
  edgesim::testing::writeDraft(folder / "draft.dft");
  // No server is started in this test; show has to work from the file alone.
  CommandRun shown = runEdgeSim({"show", "draft.dft"});
  EXPECT_EQ(shown.exitCode, 0);
  EXPECT_NE(shown.output.find("type 2 (draft)"), std::string::npos) << shown.output;
  EXPECT_NE(shown.output.find("sheet \"A3\""), std::string::npos) << shown.output;
  // A lone brace is incomplete JSON, so the file exists but cannot be parsed.
  std::ofstream(folder / "bad.dft") << "{";
  EXPECT_EQ(runEdgeSim({"show", "bad.dft"}).exitCode, 1);
}

// The member table as JSON: documented signatures with their types and marks, members no source names
// marked as such, and with shifted ids no member under any of Sorvane's numbers but DISPID_VALUE.
TEST_F(ProcessTest, MembersPrintsTheMemberTableWithWhatTheSourcesDocument) {
  const CommandRun printed = runEdgeSim({"members", "--dispatch-ids", "shifted"});
  ASSERT_EQ(printed.exitCode, 0) << printed.errors;
  const auto catalog = nlohmann::json::parse(printed.output);
  EXPECT_EQ(catalog["dispatchIds"], "shifted");
  const auto member = [&](const std::string& object, const std::string& name) {
    for (const auto& entry : catalog["members"])
      if (entry["object"] == object && entry["name"] == name) return entry;
    ADD_FAILURE() << object << "." << name << " is not in the table";
    return nlohmann::json();
  };
  const auto seek = member("Document", "SeekWriteAccess");
  EXPECT_EQ(seek["documented"]["source"], "S2:fw");
  EXPECT_EQ(
      seek["documented"]["parameters"],
      nlohmann::json::parse(R"([{"name": "WriteAccess", "type": "bool", "optional": false, "out": true}])"));
  const auto open = member("Documents", "Open")["documented"]["parameters"];
  ASSERT_EQ(open.size(), 6u);
  EXPECT_FALSE(open[0]["optional"].get<bool>());
  for (std::size_t index = 1; index < open.size(); ++index)
    EXPECT_TRUE(open[index]["optional"].get<bool>()) << open[index];
  const auto form = member("SheetSetup", "FormNumber");
  EXPECT_TRUE(form["documented"].is_null());
  EXPECT_EQ(form["sorvaneNumbers"], nlohmann::json::array({ids::sheetSetup::FormNumber.id}));
  EXPECT_EQ(member("TextBox", "Text")["documented"]["source"], "S4");
  EXPECT_TRUE(member("Line2d", "Visible")["documented"].is_null());

  for (const auto& entry : catalog["members"]) {
    for (const auto& number : entry["sorvaneNumbers"]) {
      if (number != ids::DefaultMember) {
        EXPECT_NE(entry["dispatchId"], number) << entry;
      }
    }
  }
}

TEST_F(ProcessTest, CommandLineFailuresSayWhyOnStandardError) {
  edgesim::testing::writeDraft(folder / "draft.dft");
  // `said` is a part of the expected error output, and a null outputFile means that the standard
  // output is captured.
  struct Case {
    std::vector<std::string> arguments;
    const char* outputFile;
    int exitCode;
    const char* said;
  };
  // "bad.dft" does not exist in this test's folder. /dev/full can be opened, but writes to it fail
  // as on a full disk, so show must notice that its output was lost and not end with status 0.
  const Case cases[] = {
      {{"list"}, nullptr, 1, "EdgeSim is not running"},
      {{"show", "bad.dft"}, nullptr, 1, "bad.dft"},
      {{"show", "draft.dft"}, "/dev/full", 1, "Cannot write the output"},
      {{"show"}, nullptr, 2, "Usage: EdgeSim"},
  };
  for (const Case& c : cases) {
    // Names the failing case in the test output, for example "show > /dev/full".
    SCOPED_TRACE(c.arguments.front() + (c.outputFile ? std::string(" > ") + c.outputFile : ""));
    CommandRun run = runEdgeSim(c.arguments, c.outputFile);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
  }
}

}  // namespace
