#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/Win32ProcessService.h"
#include "solidedge/automation/Automation.h"
#include "solidedge/com/ComHost.h"
#include "tests/com/EdgeSimProcess.h"

namespace com_tests {
namespace {

using solidedge::Failure;
using solidedge::Variant;

constexpr const char* progId = "SolidEdge.Application";
// Member numbers, used in place of names. The fault switches use the same ones: "Application:58"
// strikes get(version) and "Application:21" strikes get(documents).
constexpr solidedge::DispId documents = 21;
constexpr solidedge::DispId version = 58;
constexpr solidedge::DispId openDocument = 6;

// Failure codes are signed, while codes built with 0x80070000 are unsigned: 0x800706BA has to
// become -2147023174 before the two compare equal.
std::int32_t hresult(unsigned long value) {
  return static_cast<std::int32_t>(value);
}

// Variants made in a test body are released before the fixture's members go, so they never outlive
// the apartment.
class ComHostTest : public ::testing::Test {
 protected:
  explicit ComHostTest(solidedge::com::ComOptions options = {})
      : apartment(std::make_shared<solidedge::com::ComApartment>(options)), host(apartment) {}

  // The failure that a statement throws; a test fails when it throws none.
  template <class Statement>
  static Failure failureOf(Statement&& statement) {
    // Only Failure is caught; another exception leaves this function and fails the test. If
    // nothing is thrown, the failure is recorded and a Failure with code 0 lets the caller's
    // checks run on.
    try {
      statement();
    } catch (const Failure& failure) {
      return failure;
    }
    ADD_FAILURE() << "no failure";
    return Failure(0, "");
  }

  std::shared_ptr<solidedge::com::ComApartment> apartment;  // first, so that it goes last
  solidedge::com::ComHost host;
  ScratchFolder folder;
};

TEST_F(ComHostTest, AttachFindsOnlyARunningEdgeSim) {
  // Nothing has been started yet, and attach must report that instead of starting an application
  // itself.
  const Failure none = failureOf([&] { host.attach(progId); });
  EXPECT_EQ(none.code(), hresult(MK_E_UNAVAILABLE)) << none.description();

  EdgeSimProcess server({"--version-text", "19.00.12"});
  Variant application(host.attach(progId));
  EXPECT_EQ(application.get(version).asText(), "19.00.12");
  EXPECT_EQ(application.get("Version").asText(), "19.00.12");
}

TEST_F(ComHostTest, StartedEdgeSimEndsWithItsLastClient) {
  ASSERT_FALSE(applicationRuns());
  Variant started(host.start(progId));
  EXPECT_EQ(started.get(version).asText(), "224.00.00.000");
  Variant attached(host.attach(progId));
  // Written through one reference and read through the other, which two separate processes could
  // not satisfy.
  attached.put(62, std::int32_t{3});
  EXPECT_EQ(started.get(62).asInt(), 3) << "both reach the same application";

  // Assigning an empty Variant releases the reference it held. The application may end only after
  // the second release below, and it does so in its own time, hence the wait.
  started = Variant();
  EXPECT_TRUE(applicationRuns()) << "a client is left";
  attached = Variant();
  EXPECT_TRUE(waitUntil([] { return !applicationRuns(); })) << "EdgeSim outlived its last client";
}

TEST_F(ComHostTest, NamedAndByReferenceArgumentsRoundTrip) {
  const std::string draft = folder.copyOfDemo("Vorlagen/Normal.dft", "Named.dft");
  EdgeSimProcess server;
  Variant application(host.attach(progId));
  Variant document = application.get(documents).call(openDocument, solidedge::named("Filename", draft));
  EXPECT_EQ(document.get("FullName").asText(), draft);

  // Starts as false, so true can only have been written back by the call through the reference.
  Variant writable = false;
  document.call("SeekWriteAccess", solidedge::byRef(writable));
  EXPECT_EQ(writable, Variant(true));
}

// EdgeSim checks a documented signature as standard dispatch does: a typed [out] boolean takes only a
// reference to a boolean (the client sends one for a variable holding a truth value), and a required
// parameter cannot be left out.
TEST_F(ComHostTest, DocumentedSignaturesAreCheckedAsStandardDispatchChecksThem) {
  const std::string draft = folder.copyOfDemo("Vorlagen/Normal.dft", "Typed.dft");
  EdgeSimProcess server;
  Variant application(host.attach(progId));
  Variant document = application.get(documents).call(openDocument, draft);

  Variant untyped;
  EXPECT_EQ(failureOf([&] { document.call("SeekWriteAccess", solidedge::byRef(untyped)); }).code(),
            hresult(DISP_E_TYPEMISMATCH));
  EXPECT_EQ(failureOf([&] { document.call("SeekWriteAccess"); }).code(), hresult(DISP_E_PARAMNOTOPTIONAL));
  EXPECT_EQ(failureOf([&] { application.get(documents).call(openDocument); }).code(),
            hresult(DISP_E_PARAMNOTOPTIONAL));
  Variant writable = false;
  document.call("SeekWriteAccess", solidedge::byRef(writable));
  EXPECT_EQ(writable, Variant(true));
}

TEST_F(ComHostTest, ItemsEnumerateACollection) {
  const std::string first = folder.copyOfDemo("Vorlagen/Normal.dft", "First.dft");
  const std::string second = folder.copyOfDemo("Vorlagen/Normal.dft", "Second.dft");
  EdgeSimProcess server({"--open", first, "--open", second});
  std::vector<std::string> names;
  for (const Variant& document : Variant(host.attach(progId)).get(documents).items())
    names.push_back(document.get("FullName").asText());
  // The order counts too: documents are enumerated as they were opened.
  EXPECT_EQ(names, (std::vector<std::string>{first, second}));
}

TEST_F(ComHostTest, FailuresArriveWithTheirCodeAndDescription) {
  EdgeSimProcess server({"--fail", "Application:58:0:-1:0x80004005"});
  Variant application(host.attach(progId));
  const Failure injected = failureOf([&] { application.get(version); });
  // 0x80004005 read as a signed 32-bit number is -2147467259, the form that failureText prints.
  EXPECT_EQ(solidedge::failureText(injected), "-2147467259 / Injected failure");

  // The server was started without documents, so there is no item 9.
  const Failure badIndex = failureOf([&] { application.get(documents).get(0, std::int32_t{9}); });
  EXPECT_EQ(badIndex.code(), solidedge::codes::badIndex);
  EXPECT_FALSE(badIndex.description().empty());

  const Failure unknown = failureOf([&] { application.get("NoSuchMember"); });
  EXPECT_EQ(unknown.code(), hresult(DISP_E_UNKNOWNNAME));
  EXPECT_NE(unknown.description().find("NoSuchMember"), std::string::npos) << unknown.description();
}

TEST_F(ComHostTest, AKilledEdgeSimFailsTheNextCallWithItsRpcCode) {
  EdgeSimProcess server;
  Variant application(host.attach(progId));
  // Proves that the connection worked, so the failure after the kill can only come from the kill.
  ASSERT_EQ(application.get(version).asText(), "224.00.00.000");
  server.kill();
  const Failure lost = failureOf([&] { application.get(version); });
  EXPECT_TRUE(lost.code() == hresult(RPC_S_SERVER_UNAVAILABLE | 0x80070000) ||
              lost.code() == hresult(RPC_E_DISCONNECTED))
      << solidedge::failureText(lost);
}

// A lost server keeps its RPC code; which one depends on how the connection went.
bool isLostServer(const Failure& failure) {
  // RPC_S_ values are plain Windows error numbers and need 0x80070000 to become an HRESULT: 1722
  // is 0x6BA and gives 0x800706BA. RPC_E_ values already are HRESULTs.
  return failure.code() == hresult(RPC_S_SERVER_UNAVAILABLE | 0x80070000) ||
         failure.code() == hresult(RPC_S_CALL_FAILED | 0x80070000) ||
         failure.code() == hresult(RPC_E_DISCONNECTED) || failure.code() == hresult(RPC_E_SERVER_DIED) ||
         failure.code() == hresult(RPC_E_SERVER_DIED_DNE);
}

TEST_F(ComHostTest, ACrashAtACallFailsThatCallWithAnRpcCodeAndNoAnswer) {
  // With the final 1 the first read of member 58 is answered and the second one ends the process.
  EdgeSimProcess server({"--crash", "Application:58:1"});
  Variant application(host.attach(progId));
  EXPECT_EQ(host.applicationProcessId(), server.id());
  ASSERT_EQ(application.get(version).asText(), "224.00.00.000");
  const Failure lost = failureOf([&] { application.get(version); });
  EXPECT_TRUE(isLostServer(lost)) << solidedge::failureText(lost);
  EXPECT_EQ(server.waitForExit(std::chrono::seconds(10)), DWORD{134}) << "a crash, not a quit";
}

TEST_F(ComHostTest, AHungCallEndsWhenTheApplicationIsEndedByItsProcessId) {
  EdgeSimProcess server({"--hang", "Application:21"});
  Variant application(host.attach(progId));
  // A fatal check belongs before the thread starts: returning from the test with an unjoined
  // std::thread would end the whole test program.
  ASSERT_EQ(host.applicationProcessId(), server.id());
  const auto begin = std::chrono::steady_clock::now();
  // The id is fetched on this thread before the blocking call, so the watchdog thread needs
  // nothing from the host or its apartment.
  std::thread watchdog([id = host.applicationProcessId()] {
    Sleep(1000);
    platform::win32::Win32ProcessService().terminate(id, 1);
  });
  const Failure lost = failureOf([&] { application.get(documents); });
  watchdog.join();
  EXPECT_TRUE(isLostServer(lost)) << solidedge::failureText(lost);
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(11));
  // 1 is the exit code given to terminate, which shows that the process was ended from outside.
  EXPECT_EQ(server.waitForExit(std::chrono::seconds(10)), DWORD{1});
}

// What a batch does with an application that stopped answering: ends it by the id the host gives, and
// starts another that answers.
TEST_F(ComHostTest, AStartedApplicationEndedByItsProcessIdIsFollowedByANewOne) {
  ASSERT_FALSE(applicationRuns());
  Variant first(host.start(progId));
  const std::uint32_t firstId = host.applicationProcessId();
  ASSERT_NE(firstId, 0u);
  platform::win32::Win32ProcessService processes;
  const auto census = processes.snapshot();
  ASSERT_TRUE(census);
  EXPECT_TRUE(std::any_of(census->begin(), census->end(), [&](const platform::ProcessEntry& entry) {
    return entry.id == firstId && entry.exeName == "EdgeSim.exe";
  }));
  ASSERT_TRUE(processes.terminate(firstId, 1));
  EXPECT_TRUE(isLostServer(failureOf([&] { first.get(version); })));
  // Drops the reference to the dead application before a new one is started.
  first = Variant();

  Variant second(host.start(progId));
  EXPECT_NE(host.applicationProcessId(), 0u);
  // The host has to report the new process; an id kept from the first start would make a caller
  // end the wrong one.
  EXPECT_NE(host.applicationProcessId(), firstId);
  EXPECT_EQ(second.get(version).asText(), "224.00.00.000");
  second.call(40);
}

class BusyApplicationTest : public ComHostTest {
 protected:
  // A rejected call is retried after pauses of 100 ms, for 2 s at the most before it fails. The
  // short limit keeps the test of a lasting rejection quick.
  BusyApplicationTest() : ComHostTest({std::chrono::seconds(2), std::chrono::milliseconds(100)}) {}
};

TEST_F(BusyApplicationTest, ACallRejectedForAWhileIsServedOnceTheApplicationTakesIt) {
  // Five rejections with a pause of 100 ms after each give the 500 ms expected below.
  EdgeSimProcess server({"--busy", "Application:58:5"});
  Variant application(host.attach(progId));
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_EQ(application.get(version).asText(), "224.00.00.000");
  EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(500)) << "five pauses";
}

TEST_F(BusyApplicationTest, ACallRejectedBeyondTheLimitFailsWithTheRejectionCode) {
  // Without a count the member is rejected every time, so the call can only end by reaching the
  // limit of 2 s.
  EdgeSimProcess server({"--busy", "Application:58"});
  Variant application(host.attach(progId));
  const auto begin = std::chrono::steady_clock::now();
  const Failure rejected = failureOf([&] { application.get(version); });
  EXPECT_EQ(rejected.code(), hresult(RPC_E_CALL_REJECTED)) << rejected.description();
  EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
  // The rejection concerns one member only, and the connection stays usable after a call has given
  // up.
  EXPECT_EQ(application.get(documents).get(3).asInt(), 0) << "other members are served";
}

// A dialog that EdgeSim opens while alerts are shown rejects every call as busy until the user answers it.
TEST_F(BusyApplicationTest, ADialogRejectsCallsUntilItIsAnsweredAndNoneOpensWithoutAlerts) {
  EdgeSimProcess server({"--dialog-on", "Application:58"});
  Variant application(host.attach(progId));
  const Failure rejected = failureOf([&] { application.get(version); });
  EXPECT_EQ(rejected.code(), hresult(RPC_E_CALL_REJECTED)) << rejected.description();
  EXPECT_EQ(runEdgeSim({"answer"}).exitCode, 0u);
  EXPECT_EQ(application.get(version).asText(), "224.00.00.000") << "the call after the answer goes through";
  application.put(18, false);
  EXPECT_EQ(application.get(version).asText(), "224.00.00.000") << "no dialog while alerts are off";
}

// COM starts EdgeSim.exe with the serve options of its registration; the wrapper's plain registration is
// put back at the end.
class ActivationTest : public ::testing::Test {
 protected:
  static constexpr auto limit = std::chrono::seconds(3);

  ~ActivationTest() override { runEdgeSim({"register", "--all-users"}); }

  static void registerWith(const std::vector<std::string>& serveOptions) {
    std::vector<std::string> arguments{"register", "--all-users", "--"};
    arguments.insert(arguments.end(), serveOptions.begin(), serveOptions.end());
    ASSERT_EQ(runEdgeSim(arguments).exitCode, 0u);
  }

  static std::size_t edgeSimProcesses() {
    const auto census = platform::win32::Win32ProcessService().snapshot();
    return census ? static_cast<std::size_t>(std::count_if(
                        census->begin(), census->end(),
                        [](const platform::ProcessEntry& entry) { return entry.exeName == "EdgeSim.exe"; }))
                  : 0;
  }

  std::shared_ptr<solidedge::com::ComApartment> apartment = std::make_shared<solidedge::com::ComApartment>();
  solidedge::com::ComHost host{apartment, limit};
};

TEST_F(ActivationTest, AServerThatNeverRegistersIsEndedTriedOnceMoreAndNamed) {
  registerWith({"--class-object-after", "never"});
  ASSERT_EQ(edgeSimProcesses(), 0u);
  const auto begin = std::chrono::steady_clock::now();
  try {
    host.start(progId);
    ADD_FAILURE() << "a server that never registers was reached";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), hresult(CO_E_SERVER_EXEC_FAILURE));
    EXPECT_NE(failure.description().find("Solid Edge was started but does not answer (0x80080005"),
              std::string::npos)
        << failure.description();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 4 * limit + std::chrono::seconds(10))
      << "two bounded tries, not COM's own wait";
  EXPECT_TRUE(waitUntil([] { return edgeSimProcesses() == 0; }, std::chrono::seconds(10)))
      << "no server of the start is left running";
}

TEST_F(ActivationTest, AServerThatRegistersLateButInTimeIsTaken) {
  registerWith({"--class-object-after", "1000"});
  Variant application(host.start(progId));
  EXPECT_EQ(application.get(version).asText(), "224.00.00.000");
  EXPECT_EQ(edgeSimProcesses(), 1u);
  application.call(40);
}

}  // namespace
}  // namespace com_tests
