#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../edgesim_server/ServerTestSupport.h"
#include "edgesim/client/Connection.h"
#include "edgesim/client/EdgeSimHost.h"
#include "edgesim/client/ServerProcess.h"
#include "platform/posix/PosixProcessService.h"
#include "platform/testing/TestPlatform.h"
#include "solidedge/SolidEdgeGlobals.h"
#include "solidedge/automation/ObjectModelIds.h"
#include "solidedge/clsSolidEdge.h"
#include "support/clsSystem3.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/VersionTextCases.h"

namespace {

using edgesim::client::ServerProcess;
using edgesim::testing::answers;
using edgesim::testing::hostOptions;
using edgesim::testing::TempFolder;
using edgesim::testing::waitUntil;
using solidedge::Variant;
namespace ids = solidedge::ids;

// The macro must be a string literal, since the two texts are joined at compile time.
const std::string edgeSim = SORVANE_BIN_DIR "/EdgeSim";

// Every EdgeSim a test starts, itself or through a host, ends with the test: the servers it spawned are
// terminated, the hosts' started processes killed, and whatever still answers on a socket of the test.
class ConnectionCycleTest : public ::testing::Test {
 protected:
  // The major version is a global that outlives a test, so it is reset here. The test platform
  // gets the real process service, because the tests look up real EdgeSim processes by id and
  // name.
  ConnectionCycleTest() : socketPath(folder / "run/socket") {
    globals::lSeHauptversion = 0;
    platform.services.processes = std::make_shared<platform::posix::PosixProcessService>();
  }

  ~ConnectionCycleTest() override {
    for (ServerProcess& process : m_servers)
      process.terminate();
    for (const std::shared_ptr<edgesim::EdgeSimHost>& host : m_hosts) {
      for (pid_t id : host->startedProcesses())
        end(id);
    }
    // Catches servers that neither list above knows. Opening a connection is expected to fail
    // where nothing answers any more, so that Failure is swallowed and the loop goes on.
    for (const std::string& path : m_sockets) {
      try {
        end(edgesim::client::Connection::open(path)->serverProcessId());
      } catch (const solidedge::Failure&) {
      }
    }
  }

  std::shared_ptr<edgesim::EdgeSimHost> host(const std::string& executable = edgeSim) {
    return host(socketPath, executable);
  }
  // Keeps a share of each host, so the destructor can still ask it for its started processes after
  // the test body has dropped its own pointer.
  std::shared_ptr<edgesim::EdgeSimHost> host(const std::string& socket, const std::string& executable) {
    m_sockets.push_back(socket);
    m_hosts.push_back(std::make_shared<edgesim::EdgeSimHost>(hostOptions(socket, executable)));
    return m_hosts.back();
  }

  // Starts an EdgeSim at `socket` and waits until it answers there.
  ServerProcess& serve(const std::string& socket, const std::vector<std::string>& options) {
    // Noted before the spawn, so that cleanup tries this socket even if the start goes wrong.
    m_sockets.push_back(socket);
    m_servers.push_back(ServerProcess::spawn(edgeSim, socket, options));
    // The reference points into a vector, so it is valid only until the next call of serve, which
    // may move the elements.
    ServerProcess& process = m_servers.back();
    EXPECT_TRUE(answers(socket, process)) << process.errorOutput();
    return process;
  }

  // A connection of its own, to look at the application from outside the object under test.
  static Variant observe(const std::string& socket) {
    return Variant(edgesim::client::Connection::open(socket)->application());
  }

  // Waits until the started process has ended and its socket is gone.
  ::testing::AssertionResult quits(edgesim::EdgeSimHost& startingHost, pid_t id, const std::string& socket) {
    // The caller has to take the id beforehand, as the list is empty once the process has ended;
    // here it serves the message alone. Two separate waits show which half failed, the process or
    // its socket.
    if (!waitUntil([&] { return startingHost.startedProcesses().empty(); }))
      return ::testing::AssertionFailure() << "EdgeSim " << id << " still runs";
    if (!waitUntil([&] { return !std::filesystem::exists(socket); }))
      return ::testing::AssertionFailure() << "socket " << socket << " stays";
    return ::testing::AssertionSuccess();
  }

  static void end(pid_t id) {
    // To kill(), 0 means the whole process group and -1 every process it may signal, so such ids
    // must not get through. The waitpid below reaps a child of the test and returns at once for a
    // process that is not one.
    if (id <= 0) return;
    ::kill(id, SIGKILL);
    ::waitpid(id, nullptr, 0);
  }

  // The order of these members matters: socketPath and both variables are built from the folder.
  // Destruction runs backwards, so the environment is put back before the folder goes.
  TempFolder folder;
  std::string socketPath;
  sorvane_tests::ScopedEnvironment runtimeVariable{"XDG_RUNTIME_DIR", folder.path()};
  sorvane_tests::ScopedEnvironment socketVariable{"EDGESIM_SOCKET", socketPath};
  platform::testing::TestPlatform platform;

 private:
  std::vector<ServerProcess> m_servers;
  std::vector<std::shared_ptr<edgesim::EdgeSimHost>> m_hosts;
  std::vector<std::string> m_sockets;
};

TEST_F(ConnectionCycleTest, AttachedApplicationRunsOnWithItsWindowStateBack) {
  // The window starts in attachedState, is changed to setMeanwhile, and must end in restoredState.
  // State 3 comes back as 3, but 0 comes back as 2. The value set meanwhile, 1, differs from both
  // results, so a release that restored nothing would fail.
  struct Case {
    std::int32_t attachedState;
    std::int32_t setMeanwhile;
    std::int32_t restoredState;
  };
  int index = 0;
  for (const Case& c : {Case{0, 1, 2}, Case{3, 1, 3}}) {
    SCOPED_TRACE(c.attachedState);
    const std::string socket = folder / ("attach" + std::to_string(index++) + "/socket");
    ServerProcess& server = serve(socket, {"--window-state", std::to_string(c.attachedState)});
    {
      // The block bounds the object's life: application, declared later, is released first, then
      // objSolidEdge, whose destruction has to restore the settings.
      clsSolidEdge objSolidEdge(host(socket, edgeSim), platform.services);
      Variant application = objSolidEdge.liefereSolidEdgeApplication();
      ASSERT_TRUE(application.isObject()) << objSolidEdge.getError();
      EXPECT_EQ(objSolidEdge.getError(), "");
      application.put(ids::application::WindowState, c.setMeanwhile);
      application.put(ids::application::DisplayAlerts, false);
      application.put(ids::application::Interactive, false);
      // Read over a second connection, which proves that the change reached the server before the
      // release undoes it.
      ASSERT_EQ(observe(socket).get(ids::application::WindowState).asInt(), c.setMeanwhile);
    }
    EXPECT_FALSE(server.exitStatus().has_value()) << "an attached EdgeSim must not be quit";
    Variant seen = observe(socket);
    EXPECT_EQ(seen.get(ids::application::WindowState).asInt(), c.restoredState);
    EXPECT_TRUE(seen.get(ids::application::DisplayAlerts).asBool());
    EXPECT_TRUE(seen.get(ids::application::Interactive).asBool());
    // The destructor terminates this server once more, so terminate has to bear a second call.
    server.terminate();
  }
}

TEST_F(ConnectionCycleTest, StartsEdgeSimWhenNoneRunsAndQuitsItOnRelease) {
  auto edgeSimHost = host();
  clsSystem3 objSystem(platform.services);
  pid_t started = 0;
  {
    clsSolidEdge objSolidEdge(edgeSimHost, platform.services);
    Variant application = objSolidEdge.liefereSolidEdgeApplication();
    ASSERT_TRUE(application.isObject()) << objSolidEdge.getError();
    EXPECT_EQ(objSolidEdge.getError(), "");
    // Has to be an ASSERT: front() on an empty list would be undefined.
    ASSERT_EQ(edgeSimHost->startedProcesses().size(), 1u);
    started = edgeSimHost->startedProcesses().front();
    // The process that answers on the socket must be the one the host recorded, not some other
    // EdgeSim.
    EXPECT_EQ(edgesim::client::Connection::open(socketPath)->serverProcessId(), started);
    EXPECT_EQ(globals::lSeHauptversion, 224);

    // Other tests' EdgeSims may come and go, so only our own is certain to be counted.
    EXPECT_EQ(objSystem.liefereProzessName(started), "EdgeSim");
    EXPECT_GE(objSystem.liefereProzessAnzahl("Edge*"), 1);
    EXPECT_EQ(objSolidEdge.liefereSolidEdgeApplication(), application) << "a second call reconnects";
    EXPECT_EQ(edgeSimHost->startedProcesses().size(), 1u);
  }
  EXPECT_TRUE(quits(*edgeSimHost, started, socketPath));
  EXPECT_EQ(objSystem.liefereProzessName(started), "");
}

TEST_F(ConnectionCycleTest, NoApplicationLeavesAnEmptyResultAndTheStartFailure) {
  const std::string missing = folder / "absent/EdgeSim";
  auto edgeSimHost = host(missing);
  clsSolidEdge objSolidEdge(edgeSimHost, platform.services);

  Variant application = objSolidEdge.liefereSolidEdgeApplication();
  EXPECT_TRUE(application.isEmpty());
  const std::string error = objSolidEdge.getError();
  // The error text starts with the failure's number and " / "; the path of the missing program
  // must follow somewhere in it.
  const std::string prefix = std::to_string(solidedge::codes::fileNotFound) + " / ";
  EXPECT_EQ(error.substr(0, prefix.size()), prefix) << error;
  EXPECT_NE(error.find(missing), std::string::npos) << error;
  EXPECT_TRUE(edgeSimHost->startedProcesses().empty());
  EXPECT_EQ(globals::lSeHauptversion, 0);

  // Not connected, so the next call tries again and finds the one that runs by then.
  serve(socketPath, {});
  EXPECT_TRUE(objSolidEdge.liefereSolidEdgeApplication().isObject());
  EXPECT_EQ(objSolidEdge.getError(), "");
}

TEST_F(ConnectionCycleTest, MajorVersionFollowsTheVersionText) {
  int index = 0;
  for (const sorvane_tests::VersionTextCase& c : sorvane_tests::versionTextCases) {
    SCOPED_TRACE(c.versionText);
    globals::lSeHauptversion = sorvane_tests::earlierMajorVersion;
    const std::string socket = folder / ("version" + std::to_string(index++) + "/socket");
    ServerProcess& server = serve(socket, {"--version-text", c.versionText});
    clsSolidEdge objSolidEdge(host(socket, edgeSim), platform.services);
    EXPECT_TRUE(objSolidEdge.liefereSolidEdgeApplication().isObject()) << objSolidEdge.getError();
    EXPECT_EQ(globals::lSeHauptversion, c.majorVersion);
    EXPECT_FALSE(server.exitStatus().has_value());
  }
}

TEST_F(ConnectionCycleTest, TwoObjectsShareOneApplicationAndOnlyTheStarterQuitsIt) {
  auto edgeSimHost = host();
  auto starter = std::make_unique<clsSolidEdge>(edgeSimHost, platform.services);
  Variant started = starter->liefereSolidEdgeApplication();
  ASSERT_TRUE(started.isObject()) << starter->getError();
  ASSERT_EQ(edgeSimHost->startedProcesses().size(), 1u);
  const pid_t id = edgeSimHost->startedProcesses().front();
  // Set before the second object attaches, so 3 is the state that object finds. It then sets 1,
  // and its release must bring back 3.
  started.put(ids::application::WindowState, std::int32_t{3});
  {
    clsSolidEdge attached(edgeSimHost, platform.services);
    Variant application = attached.liefereSolidEdgeApplication();
    ASSERT_TRUE(application.isObject()) << attached.getError();
    EXPECT_EQ(edgeSimHost->startedProcesses().size(), 1u) << "the second object starts no EdgeSim";
    EXPECT_EQ(application.get(ids::application::WindowState).asInt(), 3) << "both reach the same application";
    application.put(ids::application::WindowState, std::int32_t{1});
  }
  EXPECT_EQ(edgeSimHost->startedProcesses(), std::vector<pid_t>{id}) << "the attached one leaves it running";
  EXPECT_EQ(observe(socketPath).get(ids::application::WindowState).asInt(), 3);

  // Drops the test's own reference first, so that it no longer points to the application when the
  // starter quits it.
  started = Variant();
  starter.reset();
  EXPECT_TRUE(quits(*edgeSimHost, id, socketPath));
}

TEST_F(ConnectionCycleTest, ReleasingTheStarterFirstLeavesTheAttachedOneAStaleReference) {
  auto edgeSimHost = host();
  auto starter = std::make_unique<clsSolidEdge>(edgeSimHost, platform.services);
  ASSERT_TRUE(starter->liefereSolidEdgeApplication().isObject()) << starter->getError();
  ASSERT_EQ(edgeSimHost->startedProcesses().size(), 1u);
  const pid_t id = edgeSimHost->startedProcesses().front();
  clsSolidEdge attached(edgeSimHost, platform.services);
  Variant application = attached.liefereSolidEdgeApplication();
  ASSERT_TRUE(application.isObject()) << attached.getError();

  // The starter quits EdgeSim although another object is still attached; it does not wait for that
  // one. The attached object is destroyed later, at the end of the test, when its application is
  // already gone.
  starter.reset();
  EXPECT_TRUE(quits(*edgeSimHost, id, socketPath));
  // The loss is not noticed here: the stale reference is handed out, and calls on it fail.
  EXPECT_EQ(attached.liefereSolidEdgeApplication(), application);
  EXPECT_EQ(attached.getError(), "");
  EXPECT_THROW(application.get(ids::application::WindowState), solidedge::Failure);
}

}  // namespace
