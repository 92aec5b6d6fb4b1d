#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <optional>
#include <string>

#include "ServerTestSupport.h"
#include "edgesim/client/Connection.h"
#include "edgesim/client/EdgeSimHost.h"
#include "edgesim/protocol/RuntimeFolder.h"
#include "edgesim/protocol/UnixSocket.h"
#include "platform/Factory.h"
#include "platform/ServiceError.h"
#include "solidedge/automation/Automation.h"
#include "solidedge/automation/ObjectModelIds.h"
#include "tests/common/ScopedEnvironment.h"

namespace {

using edgesim::testing::hostOptions;
using edgesim::testing::ServerThread;
using edgesim::testing::TempFolder;
using edgesim::testing::waitUntil;
using solidedge::Variant;
using sorvane_tests::modeOf;
namespace codes = solidedge::codes;
namespace ids = solidedge::ids;

constexpr uid_t otherUser = 12345;

// Takes one byte at a time, so nothing after the newline is consumed and the next call starts at
// the next answer. It blocks until data comes, and returns what it has if the connection closes or
// fails.
std::string readLine(int socket) {
  std::string line;
  char c = 0;
  while (::recv(socket, &c, 1, 0) == 1 && c != '\n')
    line += c;
  return line;
}

Variant attachAndCall(edgesim::EdgeSimHost& host) {
  Variant app(host.attach("SolidEdge.Application"));
  app.get(ids::application::Version);
  return app;
}

// A server on a thread of this process and a host that reaches it.
class ServerTest : public ::testing::Test {
 protected:
  ServerTest() : socketPath(folder / "socket"), server(socketPath) {}

  Variant attach(edgesim::EdgeSimHost& host) { return Variant(host.attach("SolidEdge.Application")); }

  // The order of these members matters: the server needs the folder and the path, and the host
  // needs the path. They are destroyed in reverse, so the host goes before the server and the
  // folder goes last.
  TempFolder folder;
  std::string socketPath;
  ServerThread server;
  edgesim::EdgeSimHost host{hostOptions(socketPath)};
};

TEST_F(ServerTest, ValuesOfEveryKindAndByRefResultsCrossTheSocket) {
  Variant app = attach(host);
  const std::string draft = edgesim::testing::writeDraft(folder / "a.dft");

  EXPECT_EQ(app.get(ids::application::Version).asText(), "224.00.00.000");
  app.put(ids::application::DisplayAlerts, false);
  EXPECT_EQ(app.get(ids::application::DisplayAlerts).kind(), Variant::Kind::Bool);
  EXPECT_FALSE(app.get(ids::application::DisplayAlerts).asBool());
  app.put(ids::application::WindowState, std::int32_t{3});
  EXPECT_EQ(app.get(ids::application::WindowState).kind(), Variant::Kind::Int);
  // Reads the state straight from the server's instance, which shows that the put took effect
  // there and not just in the client.
  EXPECT_EQ(server.instance().windowState(), 3);

  Variant document =
      app.get(ids::application::Documents).call(ids::documents::Open, solidedge::named("Filename", draft));
  ASSERT_TRUE(document.isObject());
  EXPECT_EQ(document.get("FullName").asText(), draft);
  // The value is in metres, so 0.42 is formatted as 420.00 mm.
  EXPECT_EQ(document.get(ids::draft::UnitsOfMeasure)
                .call(ids::units::FormatUnit, ids::units::DistanceUnitType, 0.42)
                .asText(),
            "420.00 mm");

  std::vector<Variant> documents = app.get(ids::application::Documents).items();
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_EQ(documents[0].get("FullName").asText(), draft);

  // Starts as false, so the true found later can only have come from the call.
  Variant access(false);
  EXPECT_TRUE(document.call("SeekWriteAccess", solidedge::byRef(access)).asBool());
  EXPECT_EQ(access.kind(), Variant::Kind::Bool);
  EXPECT_TRUE(access.asBool()) << "the by-reference result reaches the caller's variable";
}

TEST_F(ServerTest, FailuresKeepTheirCodeAndDescription) {
  Variant app = attach(host);
  // A second instance, used without a server, supplies the failure to compare with, so the test
  // does not repeat the code and text.
  edgesim::Instance local;
  Variant localApp(local.application());
  solidedge::Failure expected(0, "");
  try {
    localApp.get(ids::application::ActiveDocument);
    FAIL() << "ActiveDocument without documents succeeded in process";
  } catch (const solidedge::Failure& failure) {
    expected = failure;
  }
  try {
    app.get(ids::application::ActiveDocument);
    FAIL() << "ActiveDocument without documents succeeded through the server";
  } catch (const solidedge::Failure& failure) {
    EXPECT_EQ(failure.code(), expected.code());
    EXPECT_EQ(failure.description(), expected.description());
  }
  EXPECT_EQ(app.get(ids::application::Version).asText(), "224.00.00.000")
      << "a failure leaves the connection usable";
}

TEST_F(ServerTest, DroppedProxiesReleaseTheirHandles) {
  Variant app = attach(host);
  edgesim::testing::writeDraft(folder / "a.dft");
  app.get(ids::application::Documents).call(ids::documents::Open, folder / "a.dft");
  // This is the one proxy that lives through the loop; the ones made in each round are temporaries
  // and go away at once.
  Variant kept = app.get(ids::application::Documents);
  for (int round = 0; round < 50; ++round) {
    app.get(ids::application::Documents).get(ids::documents::Count);
    for (Variant& document : app.get(ids::application::Documents).items())
      document.get("Type");
  }
  app.get(ids::application::Version);  // carries the last releases
  // The kept documents object accounts for the single handle. The application is not counted,
  // since the number drops to 0 below while app is still in use.
  EXPECT_TRUE(waitUntil([&] { return server.server().liveHandles() == 1; }))
      << server.server().liveHandles() << " handles live, only the kept one should be";

  // Dropping the proxy sends nothing by itself, so another request has to follow and take the
  // release along.
  kept = Variant();
  app.get(ids::application::Version);
  EXPECT_TRUE(waitUntil([&] { return server.server().liveHandles() == 0; }));
}

TEST_F(ServerTest, ObjectsABatchGaveAreReleasedLikeAnyOther) {
  Variant app = attach(host);
  edgesim::testing::writeDraft(folder / "a.dft");
  app.get(ids::application::Documents).call(ids::documents::Open, folder / "a.dft");
  {
    // The batch holds on to the objects it received, so the inner scope has to end before their
    // handles can be released.
    solidedge::CallBatch batch;
    const auto documents = batch.get(app, ids::application::Documents);
    const auto list = batch.items(documents);
    const auto count = batch.get(documents, ids::documents::Count);
    EXPECT_EQ(batch.list(list).size(), 1u);
    EXPECT_EQ(batch.value(count).asInt(), 1);
    // The count is a plain number and takes no handle, which leaves the documents object and its
    // one document.
    EXPECT_TRUE(waitUntil([&] { return server.server().liveHandles() == 2; }))
        << "the documents and the document";
  }
  app.get(ids::application::Version);  // carries the releases
  EXPECT_TRUE(waitUntil([&] { return server.server().liveHandles() == 0; }));
}

// Reads only wanted as targets travel marked: the server hands out nothing for them, the reads over them
// give their values, and a marked read that fails fails its reads with its failure.
TEST_F(ServerTest, TargetOnlyReadsOfABatchLeaveNoHandles) {
  Variant app = attach(host);
  const std::string path = edgesim::testing::writeDraft(folder / "a.dft");
  app.get(ids::application::Documents).call(ids::documents::Open, path);
  app.get(ids::application::Version);  // carries the releases of the open
  ASSERT_TRUE(waitUntil([&] { return server.server().liveHandles() == 0; }));
  {
    solidedge::CallBatch batch;
    const auto list =
        batch.targetOnly(batch.items(batch.targetOnly(batch.get(app, ids::application::Documents))));
    const auto names = batch.each(list, "FullName");
    const auto broken = batch.targetOnly(batch.get(app, "NoSuchMember"));
    const auto overBroken = batch.get(broken, "Name");
    EXPECT_EQ(batch.elementCount(list), 1u);
    EXPECT_EQ(batch.value(names, 0).asText(), path);
    EXPECT_EQ(sorvane_tests::failureCode([&] { batch.value(overBroken); }), codes::memberNotFound);
    EXPECT_EQ(sorvane_tests::failureCode([&] { batch.value(broken); }), codes::memberNotFound);
    app.get(ids::application::Version);
    EXPECT_EQ(server.server().liveHandles(), 0u) << "no handle was handed out";
  }
}

TEST_F(ServerTest, ObjectsOfAnotherConnectionAreRefusedBeforeSending) {
  Variant app = attach(host);
  edgesim::EdgeSimHost other(hostOptions(socketPath));
  // A handle is only a number and belongs to its own connection. If this one were sent over the
  // other connection, it could name a different object or none.
  Variant foreign = Variant(other.attach("SolidEdge.Application")).get(ids::application::Documents);
  EXPECT_FAILURE_CODE(app.put(ids::application::WindowState, foreign), codes::typeMismatch);
  EXPECT_EQ(app.get(ids::application::Version).asText(), "224.00.00.000");
}

TEST_F(ServerTest, MalformedAndOversizedRequestsGetFailuresAndTheConnectionGoesOn) {
  // A bare socket is used because these lines have to reach the server exactly as written here.
  auto socket = edgesim::protocol::connectUnixSocket(socketPath);
  ASSERT_TRUE(socket.valid());

  ASSERT_TRUE(edgesim::protocol::sendAll(socket.get(), "this is no json\n"));
  // No id could be read from the line, so the failure carries null in its place.
  EXPECT_NE(readLine(socket.get()).find(R"("id":null,"failure")"), std::string::npos);

  ASSERT_TRUE(edgesim::protocol::sendAll(socket.get(), R"({"id": 5, "handle": 77, "op": "get", "member": 3})"
                                                       "\n"));
  std::string unknownHandle = readLine(socket.get());
  EXPECT_NE(unknownHandle.find(R"("id":5,"failure")"), std::string::npos) << unknownHandle;
  EXPECT_NE(unknownHandle.find("Unknown object handle 77"), std::string::npos) << unknownHandle;

  // Six chunks of 256 KiB make 1.5 MiB without a newline, and the server has to answer before the
  // line ends.
  const std::string chunk(256 * 1024, 'x');
  for (int part = 0; part < 6; ++part)
    ASSERT_TRUE(edgesim::protocol::sendAll(socket.get(), chunk));
  std::string tooLong = readLine(socket.get());
  EXPECT_NE(tooLong.find("too long"), std::string::npos) << tooLong;
  // Finishes the long line. This rest must not cause a second failure, or the last read below
  // would get that instead of the version.
  ASSERT_TRUE(edgesim::protocol::sendAll(socket.get(), chunk + "\n"));

  const std::string versionRequest =
      R"({"id": 9, "handle": 0, "op": "get", "member": )" + std::to_string(ids::application::Version) + "}\n";
  ASSERT_TRUE(edgesim::protocol::sendAll(socket.get(), versionRequest));
  EXPECT_EQ(readLine(socket.get()), R"({"id":9,"value":"224.00.00.000"})");
}

TEST_F(ServerTest, ClientCommandsWorkThroughTheInstance) {
  auto connection = edgesim::client::Connection::open(socketPath);
  const std::string first = edgesim::testing::writeDraft(folder / "first.dft");
  const std::string second = edgesim::testing::writeDraft(folder / "second.dft");
  // The server runs on a thread of this process, so its process id is the test's own.
  EXPECT_EQ(connection->serverProcessId(), ::getpid());

  connection->command("open", {Variant(first)});
  connection->command("open", {Variant(second)});
  EXPECT_EQ(server.instance().activeDocumentName(), second);
  EXPECT_TRUE(connection->command("list") == Variant(Variant::List{Variant(first), Variant(second)}));
  // Save and close name no document and act on the active one. The second file was opened last, so
  // it is closed and the first remains.
  connection->command("save");
  connection->command("close");
  EXPECT_TRUE(connection->command("list") == Variant(Variant::List{Variant(first)}));
  EXPECT_FAILURE_CODE(connection->command("open"), codes::paramNotFound);
  EXPECT_FAILURE_CODE(connection->command("fly"), codes::memberNotFound);
  EXPECT_THROW(connection->command("open", {Variant(folder / "missing.dft")}), solidedge::Failure);
  EXPECT_EQ(connection->command("ping").asInt(), ::getpid())
      << "a failed command leaves the connection usable";
}

TEST_F(ServerTest, QuitIsAnsweredThenEveryConnectionClosesAndTheSocketGoes) {
  Variant app = attach(host);
  // A second client that does not ask for the quit but has to lose its connection as well.
  edgesim::EdgeSimHost bystander(hostOptions(socketPath));
  Variant other = attach(bystander);
  other.get(ids::application::Version);

  EXPECT_NO_THROW(app.call(ids::application::Quit));
  // The answer to Quit arrives before the server has shut down, so the socket file can only be
  // checked once the server has finished.
  EXPECT_TRUE(waitUntil([&] { return server.finished(); }));
  EXPECT_FALSE(std::filesystem::exists(socketPath));
  EXPECT_FAILURE_CODE(other.get(ids::application::Version), codes::serverUnavailable);
  EXPECT_FAILURE_CODE(app.get(ids::application::Version), codes::serverUnavailable);
  // An existing proxy reports that the server is unavailable, while a new attach fails with a
  // different code, the same as when no server ever ran.
  EXPECT_FAILURE_CODE(edgesim::EdgeSimHost(hostOptions(socketPath)).attach("SolidEdge.Application"),
                      codes::operationUnavailable);
}

std::string versionRequest(long id) {
  return R"({"id": )" + std::to_string(id) + R"(, "handle": 0, "op": "get", "member": )" +
         std::to_string(ids::application::Version) + "}\n";
}

// Each client is served on its own thread: answers go to the connection that asked, whole and in order,
// while another client calls at the same time.
TEST_F(ServerTest, ClientsCallingAtOnceGetTheirOwnAnswers) {
  constexpr long calls = 2000;
  constexpr long pipelined = 50;
  const auto client = [this](long firstId) {
    auto socket = edgesim::protocol::connectUnixSocket(socketPath);
    if (!socket.valid()) return std::string("no connection");
    for (long id = firstId; id < firstId + calls; id += pipelined) {
      std::string requests;
      for (long next = id; next < id + pipelined; ++next)
        requests += versionRequest(next);
      if (!edgesim::protocol::sendAll(socket.get(), requests)) return std::string("send failed");
      for (long next = id; next < id + pipelined; ++next) {
        const std::string expected = R"({"id":)" + std::to_string(next) + R"(,"value":"224.00.00.000"})";
        if (std::string answer = readLine(socket.get()); answer != expected) return answer;
      }
    }
    return std::string();
  };
  auto first = std::async(std::launch::async, client, 1);
  auto second = std::async(std::launch::async, client, 1000000);
  EXPECT_EQ(first.get(), "");
  EXPECT_EQ(second.get(), "");
  EXPECT_TRUE(waitUntil([&] { return server.server().connectionCount() == 0; })) << "both have gone";
}

// A connection waiting for its next request holds up neither a quit nor a stop.
TEST(ServerEnd, QuitOrStopEndsTheServerPromptlyBesideAnIdleConnection) {
  for (const bool quit : {true, false}) {
    SCOPED_TRACE(quit ? "quit" : "stop");
    TempFolder folder;
    const std::string socketPath = folder / "socket";
    std::optional<ServerThread> server(std::in_place, socketPath);
    edgesim::EdgeSimHost idle(hostOptions(socketPath));
    attachAndCall(idle);
    edgesim::EdgeSimHost quitting(hostOptions(socketPath));
    Variant app = attachAndCall(quitting);
    ASSERT_TRUE(waitUntil([&] { return server->server().connectionCount() == 2; }));

    const auto start = std::chrono::steady_clock::now();
    if (quit) {
      app.call(ids::application::Quit);
      EXPECT_TRUE(waitUntil([&] { return server->finished(); }));
    }
    server.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(std::filesystem::exists(socketPath));
  }
}

// A client that sends requests but never reads its answers: the server stops reading from it once its
// answer cannot be sent, and a stop still ends the server within the time it gives the answers owed.
TEST(ServerEnd, AClientThatReadsNoAnswersIsHeldAtItsAnswerAndCutOffAtTheEnd) {
  TempFolder folder;
  const std::string socketPath = folder / "socket";
  std::optional<ServerThread> server(std::in_place, socketPath);
  auto socket = edgesim::protocol::connectUnixSocket(socketPath);
  ASSERT_TRUE(socket.valid());
  std::string requests;
  for (long id = 0; id < 1000; ++id)
    requests += versionRequest(id);
  // Until the server reads no more: its answer waits, and so do the requests behind it.
  std::size_t sent = 0;
  const std::size_t limit = 64u << 20;
  while (sent < limit) {
    const ssize_t count = ::send(socket.get(), requests.data(), requests.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (count > 0) {
      sent += static_cast<std::size_t>(count);
      continue;
    }
    ASSERT_TRUE(count < 0 && errno == EAGAIN) << std::strerror(errno);
    pollfd writable{socket.get(), POLLOUT, 0};
    if (::poll(&writable, 1, 300) == 0) break;
  }
  EXPECT_LT(sent, std::size_t{8} << 20) << "the server went on reading while its answers were not taken";

  const auto start = std::chrono::steady_clock::now();
  server.reset();
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_LT(waited, std::chrono::seconds(8));
  EXPECT_FALSE(std::filesystem::exists(socketPath));
}

TEST(ServerSocket, AttachWithoutServerAndForeignProgIdFail) {
  TempFolder folder;
  edgesim::EdgeSimHost host(hostOptions(folder / "socket"));
  try {
    host.attach("SolidEdge.Application");
    FAIL() << "attached to nothing";
  } catch (const solidedge::Failure& failure) {
    EXPECT_EQ(failure.code(), codes::operationUnavailable);
    EXPECT_EQ(failure.description(), "Operation unavailable");
  }
  // No server is running here either, yet the code differs: an unknown name is told apart from a
  // missing server.
  EXPECT_FAILURE_CODE(host.attach("Excel.Application"), codes::classNotRegistered);
}

TEST(ServerSocket, FolderIsMadePrivateAndTheSocketOwnerOnly) {
  TempFolder folder;
  const sorvane_tests::ScopedEnvironment variable("EDGESIM_SOCKET", folder / "run/socket");
  {
    // The first server has to create the folder. It ends with this scope, which frees the path for
    // the second one.
    ServerThread server(edgesim::socketPath());
    EXPECT_EQ(modeOf(folder / "run"), 0700u);
    EXPECT_EQ(modeOf(folder / "run/socket"), 0600u);
  }
  ::chmod((folder / "run").c_str(), 0755);
  ServerThread server(folder / "run/socket");
  EXPECT_EQ(modeOf(folder / "run"), 0700u) << "an own folder open to others is tightened";
}

TEST(ServerSocket, FolderOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
  TempFolder folder;
  const std::string foreign = folder / "foreign";
  ASSERT_EQ(::mkdir(foreign.c_str(), 0700), 0);
  ASSERT_EQ(::chown(foreign.c_str(), otherUser, otherUser), 0);
  // The server is constructed directly on this thread, so its exception reaches the check as it
  // is.
  EXPECT_THROW(edgesim::server::Server(std::make_shared<edgesim::Instance>(),
                                       edgesim::server::ServerOptions{foreign + "/socket", false}),
               platform::ServiceError);
  EXPECT_FALSE(std::filesystem::exists(foreign + "/socket"));
}

TEST(ServerSocket, PeerOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
  TempFolder folder;
  const std::string socketPath = folder / "run/socket";
  ::mkdir((folder / "run").c_str(), 0700);
  ServerThread server(socketPath);
  // Let the other user reach the socket, so only the peer check stands between it and the server.
  ::chmod(folder.path().c_str(), 0711);
  ::chmod((folder / "run").c_str(), 0711);
  ::chmod(socketPath.c_str(), 0666);

  const std::string request =
      R"({"id": 1, "handle": 0, "op": "get", "member": )" + std::to_string(ids::application::Version) + "}\n";
  // The user is changed in a child process, because doing it here would take root rights from the
  // rest of the tests.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group has to change first: once the user is no longer root, setgid would be refused. The
    // child leaves through _exit, so it does not run the destructors and the exit handlers of the
    // test process.
    if (::setgid(otherUser) != 0 || ::setuid(otherUser) != 0) ::_exit(10);
    auto socket = edgesim::protocol::connectUnixSocket(socketPath);
    if (!socket.valid()) ::_exit(11);
    ::send(socket.get(), request.data(), request.size(), MSG_NOSIGNAL);
    // Zero-filled and read to at most one byte less than its size, so the text is always
    // terminated for strstr.
    char answer[512] = {};
    std::size_t length = 0;
    ssize_t count = 0;
    // An answer may come in pieces, so this reads on until the server closes the connection, an
    // error occurs or the buffer is full.
    while (length < sizeof answer - 1 &&
           (count = ::recv(socket.get(), answer + length, sizeof answer - 1 - length, 0)) > 0)
      length += static_cast<std::size_t>(count);
    // The failure has to name the reason, and the version must not appear anywhere in the answer.
    const bool refused = std::strstr(answer, "\"failure\"") && std::strstr(answer, "another user") &&
                         !std::strstr(answer, "224.00");
    ::_exit(refused ? 0 : 12);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: setuid failed, 11: no connection, 12: not refused";
  // The refused peer must not be left among the connections.
  EXPECT_EQ(server.server().connectionCount(), 0u);
}

TEST(ServerSocket, StaleSocketIsReplacedButALiveServerAndOtherFilesAreNot) {
  TempFolder folder;
  const std::string socketPath = folder / "socket";
  {
    // A socket file that nothing listens on any more.
    int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socketPath.c_str());
    // Binding creates the socket file, and closing the socket does not remove it, so a file
    // remains that refuses connections.
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
  }
  ServerThread server(socketPath);
  EXPECT_TRUE(edgesim::client::Connection::open(socketPath)->connected());
  // The path now belongs to a server that answers, so a second one must give up and leave the
  // socket alone.
  EXPECT_THROW(ServerThread{socketPath}, std::runtime_error);
  EXPECT_TRUE(edgesim::client::Connection::open(socketPath)->connected()) << "the first server still answers";

  const std::string plainFile = folder / "plain";
  std::ofstream(plainFile) << "keep me";
  // A file that is no socket is not replaced, even though nothing listens on it.
  EXPECT_THROW(ServerThread{plainFile}, std::runtime_error);
  EXPECT_TRUE(std::filesystem::is_regular_file(plainFile));
}

}  // namespace

// A modal dialog opens at Version while alerts are shown; the client sends its rejected call again until
// the user answers the dialog, and fails with the busy code when nobody does in time.
TEST(ServerDialog, ABusyCallIsRetriedUntilTheDialogIsAnsweredAndAlertsOffOpenNone) {
  TempFolder folder;
  const std::string socketPath = folder / "socket";
  auto instance = std::make_shared<edgesim::Instance>();
  edgesim::FaultRule dialog;
  dialog.member = "Version";
  dialog.action = edgesim::FaultAction::Dialog;
  instance->failOn(dialog);
  ServerThread server(socketPath, instance);

  edgesim::EdgeSimHostOptions patient = hostOptions(socketPath);
  patient.busyLimit = std::chrono::seconds(20);
  edgesim::EdgeSimHost host(patient);
  Variant app(host.attach("SolidEdge.Application"));
  std::thread user([&] {
    auto connection = edgesim::client::Connection::open(socketPath);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    waitUntil([&] { return connection->command("answer").asBool(); });
  });
  EXPECT_EQ(app.get("Version").asText(), "224.00.00.000") << "the call goes through once answered";
  user.join();

  edgesim::EdgeSimHostOptions impatient = hostOptions(socketPath);
  impatient.busyLimit = std::chrono::milliseconds(300);
  edgesim::EdgeSimHost hurried(impatient);
  Variant hurriedApp(hurried.attach("SolidEdge.Application"));
  EXPECT_FAILURE_CODE(hurriedApp.get("Version"), codes::callRejected);
  // Every call is refused while the dialog is open.
  EXPECT_FAILURE_CODE(hurriedApp.put("DisplayAlerts", false), codes::callRejected);
  EXPECT_TRUE(edgesim::client::Connection::open(socketPath)->command("answer").asBool());

  hurriedApp.put("DisplayAlerts", false);
  for (int call = 0; call < 3; ++call)
    EXPECT_EQ(hurriedApp.get("Version").asText(), "224.00.00.000") << "no dialog while alerts are off";
  EXPECT_FALSE(edgesim::client::Connection::open(socketPath)->command("answer").asBool());
}
