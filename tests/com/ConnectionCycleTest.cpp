#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Factory.h"
#include "solidedge/SolidEdgeGlobals.h"
#include "solidedge/automation/Automation.h"
#include "solidedge/clsSolidEdge.h"
#include "solidedge/com/ComHost.h"
#include "support/clsSystem3.h"
#include "tests/com/EdgeSimProcess.h"
#include "tests/common/VersionTextCases.h"

namespace com_tests {
namespace {

using solidedge::Variant;

constexpr solidedge::DispId displayAlerts = 18;
constexpr solidedge::DispId interactive = 29;
constexpr solidedge::DispId windowState = 62;

// The attach / start / release cycle of clsSolidEdge against EdgeSim.exe through COM.
class ConnectionCycleTest : public ::testing::Test {
 protected:
  // The global keeps its value from test to test, so without this a version left by an earlier one
  // could pass for a new result.
  ConnectionCycleTest() { globals::lSeHauptversion = 0; }

  // A connection of its own, to look at the application from outside the object under test.
  Variant observe() { return Variant(host->attach("SolidEdge.Application")); }

  std::shared_ptr<solidedge::com::ComApartment> apartment = std::make_shared<solidedge::com::ComApartment>();
  std::shared_ptr<solidedge::com::ComHost> host = std::make_shared<solidedge::com::ComHost>(apartment);
  platform::Services services = platform::createServices();
};

TEST_F(ConnectionCycleTest, AttachedApplicationRunsOnWithItsWindowStateBack) {
  struct Case {
    std::int32_t attachedState;
    std::int32_t setMeanwhile;
    std::int32_t restoredState;
  };
  // The state found is not simply put back: 3 returns as 3 after being set to 1, but 0 returns as
  // 2.
  for (const Case& c : {Case{0, 1, 2}, Case{3, 1, 3}}) {
    SCOPED_TRACE(c.attachedState);
    EdgeSimProcess server({"--window-state", std::to_string(c.attachedState)});
    {
      // At the end of this block the application reference goes first, then the object, whose
      // destructor does the restoring that is checked below. The server is declared outside and
      // outlives both.
      clsSolidEdge objSolidEdge(host, services);
      Variant application = objSolidEdge.liefereSolidEdgeApplication();
      ASSERT_TRUE(application.isObject()) << objSolidEdge.getError();
      EXPECT_EQ(objSolidEdge.getError(), "");
      application.put(windowState, c.setMeanwhile);
      application.put(displayAlerts, false);
      application.put(interactive, false);
      // Read through a second connection, which proves that the change reached the application
      // itself.
      ASSERT_EQ(observe().get(windowState).asInt(), c.setMeanwhile);
    }
    EXPECT_TRUE(server.running()) << "an attached EdgeSim must not be quit";
    Variant seen = observe();
    EXPECT_EQ(seen.get(windowState).asInt(), c.restoredState);
    EXPECT_TRUE(seen.get(displayAlerts).asBool());
    EXPECT_TRUE(seen.get(interactive).asBool());
  }
}

TEST_F(ConnectionCycleTest, StartsEdgeSimWhenNoneRunsAndQuitsItOnRelease) {
  // With a leftover application the object would attach instead of starting one, and the test
  // would check the wrong path.
  ASSERT_FALSE(applicationRuns());
  clsSystem3 objSystem(services);
  {
    clsSolidEdge objSolidEdge(host, services);
    Variant application = objSolidEdge.liefereSolidEdgeApplication();
    ASSERT_TRUE(application.isObject()) << objSolidEdge.getError();
    EXPECT_EQ(objSolidEdge.getError(), "");
    EXPECT_EQ(globals::lSeHauptversion, 224);
    EXPECT_EQ(objSystem.liefereProzessAnzahl("Edge*"), 1);
    EXPECT_EQ(objSolidEdge.liefereSolidEdgeApplication(), application) << "a second call reconnects";
  }
  // Leaving the running object table and ending the process are separate events, and neither need
  // be complete when the destructor returns, so each is polled for.
  EXPECT_TRUE(waitUntil([] { return !applicationRuns(); })) << "the started EdgeSim was not quit";
  EXPECT_TRUE(waitUntil([&] { return objSystem.liefereProzessAnzahl("Edge*") == 0; }));
}

TEST_F(ConnectionCycleTest, NoApplicationLeavesAnEmptyResultAndTheStartFailure) {
  // Without its registration the ProgID cannot be resolved to a class, so the start itself fails
  // and not just the attach.
  ASSERT_EQ(runEdgeSim({"unregister", "--all-users"}).exitCode, 0u);
  clsSolidEdge objSolidEdge(host, services);
  Variant application = objSolidEdge.liefereSolidEdgeApplication();
  // Restored before the checks, because the registration is machine-wide and other tests depend on
  // it.
  runEdgeSim({"register", "--all-users"});
  EXPECT_TRUE(application.isEmpty());
  // The code is shown as a signed decimal: CO_E_CLASSSTRING is 0x800401F3, so the text begins with
  // "-2147221005 / ".
  const std::string prefix = std::to_string(static_cast<std::int32_t>(CO_E_CLASSSTRING)) + " / ";
  EXPECT_EQ(objSolidEdge.getError().substr(0, prefix.size()), prefix) << objSolidEdge.getError();
  EXPECT_GT(objSolidEdge.getError().size(), prefix.size()) << "the system's text follows the code";
  EXPECT_EQ(globals::lSeHauptversion, 0);

  // Not connected, so the next call tries again and finds the one that runs by then.
  EdgeSimProcess server;
  EXPECT_TRUE(objSolidEdge.liefereSolidEdgeApplication().isObject());
  EXPECT_EQ(objSolidEdge.getError(), "");
}

TEST_F(ConnectionCycleTest, MajorVersionFollowsTheVersionText) {
  for (const sorvane_tests::VersionTextCase& c : sorvane_tests::versionTextCases) {
    SCOPED_TRACE(c.versionText);
    // Starting from an earlier version shows whether a text replaces the global or leaves it as it
    // was.
    globals::lSeHauptversion = sorvane_tests::earlierMajorVersion;
    EdgeSimProcess server({"--version-text", c.versionText});
    clsSolidEdge objSolidEdge(host, services);
    EXPECT_TRUE(objSolidEdge.liefereSolidEdgeApplication().isObject()) << objSolidEdge.getError();
    EXPECT_EQ(globals::lSeHauptversion, c.majorVersion);
  }
}

TEST_F(ConnectionCycleTest, TwoObjectsShareOneApplicationAndOnlyTheStarterQuitsIt) {
  auto starter = std::make_unique<clsSolidEdge>(host, services);
  Variant started = starter->liefereSolidEdgeApplication();
  ASSERT_TRUE(started.isObject()) << starter->getError();
  // The attached object below finds state 3, sets 1, and must bring back 3 when it is released,
  // not the state the application had at its start.
  started.put(windowState, std::int32_t{3});
  {
    clsSolidEdge attached(host, services);
    Variant application = attached.liefereSolidEdgeApplication();
    ASSERT_TRUE(application.isObject()) << attached.getError();
    EXPECT_EQ(application.get(windowState).asInt(), 3) << "both reach the same application";
    application.put(windowState, std::int32_t{1});
  }
  EXPECT_TRUE(applicationRuns()) << "the attached one leaves it running";
  EXPECT_EQ(observe().get(windowState).asInt(), 3);

  // The test gives up its own reference first, so it holds none while the starter quits the
  // application.
  started = Variant();
  starter.reset();
  EXPECT_TRUE(waitUntil([] { return !applicationRuns(); }));
}

TEST_F(ConnectionCycleTest, ReleasingTheStarterFirstLeavesTheAttachedOneAStaleReference) {
  auto starter = std::make_unique<clsSolidEdge>(host, services);
  ASSERT_TRUE(starter->liefereSolidEdgeApplication().isObject()) << starter->getError();
  clsSolidEdge attached(host, services);
  Variant application = attached.liefereSolidEdgeApplication();
  ASSERT_TRUE(application.isObject()) << attached.getError();

  // The starter quits the application although the second object is still attached to it.
  starter.reset();
  EXPECT_TRUE(waitUntil([] { return !applicationRuns(); }));
  // The loss is not noticed here: the stale reference is handed out, and calls on it fail.
  EXPECT_EQ(attached.liefereSolidEdgeApplication(), application);
  EXPECT_EQ(attached.getError(), "");
  EXPECT_THROW(application.get(windowState), solidedge::Failure);
}

}  // namespace
}  // namespace com_tests
