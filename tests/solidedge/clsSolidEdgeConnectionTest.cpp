#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "edgesim/InProcessHost.h"
#include "edgesim/Instance.h"
#include "platform/testing/TestPlatform.h"
#include "solidedge/SolidEdgeGlobals.h"
#include "solidedge/automation/ObjectModelIds.h"
#include "solidedge/clsSolidEdge.h"

using solidedge::Failure;
using solidedge::Variant;
namespace ids = solidedge::ids;

namespace {

// Thrown by the start callback; its code and text must reappear in getError().
const Failure notRegistered(solidedge::codes::classNotRegistered, "Class not registered");

std::shared_ptr<edgesim::Instance> instanceWith(std::int32_t windowState,
                                                std::string versionText = "224.00.00.000") {
  edgesim::Options options;
  options.windowState = windowState;
  options.versionText = std::move(versionText);
  return std::make_shared<edgesim::Instance>(options);
}

class ConnectionTest : public testing::Test {
 protected:
  // The global keeps its value from one test to the next, so a version left by an earlier test
  // could otherwise satisfy a check.
  void SetUp() override { globals::lSeHauptversion = 0; }

  // A host with no running application whose start succeeds once `startable` is set.
  std::shared_ptr<edgesim::InProcessHost> hostThatStarts() {
    // The null instance means there is nothing to attach to. `startable` is read at each start, so
    // a test can change it after building the host, and `started` keeps the instance available for
    // checks once the connection is gone.
    return std::make_shared<edgesim::InProcessHost>(nullptr, [this] {
      if (!startable) throw notRegistered;
      started = instanceWith(1);
      return started;
    });
  }

  platform::testing::TestPlatform platform;
  bool startable = true;
  std::shared_ptr<edgesim::Instance> started;
};

}  // namespace

TEST_F(ConnectionTest, SecondCallGivesTheSameReferenceWithoutContact) {
  auto running = instanceWith(1);
  clsSolidEdge objSolidEdge(std::make_shared<edgesim::InProcessHost>(running), platform.services);
  Variant first = objSolidEdge.liefereSolidEdgeApplication();
  ASSERT_TRUE(first.isObject());
  // Drops the calls made while connecting, so the empty journal below speaks for the second
  // request alone.
  running->clearJournal();

  Variant second = objSolidEdge.liefereSolidEdgeApplication();
  EXPECT_EQ(second, first);
  EXPECT_EQ(second.asObject(), running->application());
  EXPECT_TRUE(running->journal().empty());
  EXPECT_EQ(objSolidEdge.getError(), "");
}

TEST_F(ConnectionTest, AttachedApplicationGetsItsWindowStateBack) {
  // Each pair holds the state found at attach and the one expected after release: 3 and 1 come
  // back unchanged, 0 comes back as 2.
  for (auto [attachedState, restoredState] : {std::pair{3, 3}, std::pair{1, 1}, std::pair{0, 2}}) {
    SCOPED_TRACE(attachedState);
    auto running = instanceWith(attachedState);
    {
      clsSolidEdge objSolidEdge(std::make_shared<edgesim::InProcessHost>(running), platform.services);
      Variant application = objSolidEdge.liefereSolidEdgeApplication();
      // Sets a state other than the attached one (1 becomes 3, 3 and 0 become 1), so the check
      // fails if release restores nothing.
      application.put(ids::application::WindowState, std::int32_t{attachedState == 1 ? 3 : 1});
      application.put(ids::application::DisplayAlerts, false);
      application.put(ids::application::Interactive, false);
    }
    // The connection was destroyed at the end of the block above, and that alone must have
    // restored the settings.
    EXPECT_FALSE(running->hasQuit());
    EXPECT_EQ(running->windowState(), restoredState);
    EXPECT_TRUE(running->displayAlerts());
    EXPECT_TRUE(running->interactive());
  }
}

TEST_F(ConnectionTest, AttachMakesTheIdleCallAndReadsTheVersion) {
  auto running = instanceWith(1, "19.00.12");
  clsSolidEdge objSolidEdge(std::make_shared<edgesim::InProcessHost>(running), platform.services);
  objSolidEdge.liefereSolidEdgeApplication();
  EXPECT_EQ(globals::lSeHauptversion, 19);
  bool idleCalled = false;
  for (const auto& entry : running->journal())
    idleCalled |= entry.member == ids::application::DoIdle.name && entry.operation == "call";
  EXPECT_TRUE(idleCalled);
}

// The idle call and every access to the window state fail here, yet the connection is kept, no
// failure text remains and the version is still read.
TEST_F(ConnectionTest, FailuresAfterAttachLeaveTheConnectionStanding) {
  auto running = instanceWith(1, "19.00.12");
  running->failOn({"", std::to_string(ids::application::DoIdle)});
  running->failOn({"", std::to_string(ids::application::WindowState)});
  clsSolidEdge objSolidEdge(std::make_shared<edgesim::InProcessHost>(running), platform.services);
  EXPECT_TRUE(objSolidEdge.liefereSolidEdgeApplication().isObject());
  EXPECT_EQ(objSolidEdge.getError(), "");
  EXPECT_EQ(globals::lSeHauptversion, 19);
}

TEST_F(ConnectionTest, StartedApplicationIsQuitOnRelease) {
  auto host = hostThatStarts();
  {
    clsSolidEdge objSolidEdge(host, platform.services);
    ASSERT_TRUE(objSolidEdge.liefereSolidEdgeApplication().isObject());
    ASSERT_NE(started, nullptr);
    started->clearJournal();
    EXPECT_FALSE(started->hasQuit());
  }
  // Leaving the scope quits the instance because this connection started it. The window state is
  // then 2, although the instance began with 1.
  EXPECT_TRUE(started->hasQuit());
  EXPECT_EQ(started->windowState(), 2);
  EXPECT_TRUE(started->displayAlerts());
  EXPECT_TRUE(started->interactive());
  EXPECT_EQ(host->startCount(), 1);
}

TEST_F(ConnectionTest, StartedApplicationIsLeftAsItStarted) {
  auto host = hostThatStarts();
  clsSolidEdge objSolidEdge(host, platform.services);
  objSolidEdge.liefereSolidEdgeApplication();
  for (const auto& entry : started->journal()) {
    EXPECT_NE(entry.member, ids::application::DoIdle.name);
    EXPECT_NE(entry.operation, "put");
  }
}

TEST_F(ConnectionTest, UnreachableApplicationGivesNoneThenALaterCallSucceeds) {
  startable = false;
  auto host = hostThatStarts();
  clsSolidEdge objSolidEdge(host, platform.services);

  EXPECT_TRUE(objSolidEdge.liefereSolidEdgeApplication().isNothing());
  EXPECT_EQ(objSolidEdge.getError(), solidedge::failureText(notRegistered));
  // Spells the text out as well, which pins the "code / text" form independently of failureText().
  EXPECT_EQ(objSolidEdge.getError(), "-2147221164 / Class not registered");

  // The failed attempt is not remembered: the next request tries to start again and clears the
  // failure text.
  startable = true;
  EXPECT_TRUE(objSolidEdge.liefereSolidEdgeApplication().isObject());
  EXPECT_EQ(objSolidEdge.getError(), "");
}

// A leading blank is accepted, so " 7.1" gives 7. Without a point, or with no number before it,
// the global is left alone and shows the 0 set in the loop; the connection itself still succeeds.
TEST_F(ConnectionTest, MajorVersionIsTheNumberBeforeTheFirstPoint) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"19.00.12", 19},     {"224.00.00.000", 224},
      {"15.00.00.000", 15}, {" 7.1", 7},
      {"224", 0},           {".00", 0},
      {"V19.00", 0},        {"", 0},
  };
  for (auto [versionText, expected] : cases) {
    SCOPED_TRACE(versionText);
    globals::lSeHauptversion = 0;
    clsSolidEdge objSolidEdge(std::make_shared<edgesim::InProcessHost>(instanceWith(1, versionText)),
                              platform.services);
    EXPECT_TRUE(objSolidEdge.liefereSolidEdgeApplication().isObject());
    EXPECT_EQ(globals::lSeHauptversion, expected);
    EXPECT_EQ(objSolidEdge.getError(), "");
  }
}

// "224" has no point, so nothing is stored and the earlier 15 stands.
TEST_F(ConnectionTest, VersionWithoutPointKeepsTheValueOfAnEarlierConnection) {
  globals::lSeHauptversion = 15;
  clsSolidEdge objSolidEdge(std::make_shared<edgesim::InProcessHost>(instanceWith(1, "224")),
                            platform.services);
  objSolidEdge.liefereSolidEdgeApplication();
  EXPECT_EQ(globals::lSeHauptversion, 15);
}

TEST_F(ConnectionTest, SecondObjectOnAStartedApplicationOnlyRestoresTheWindowState) {
  auto host = hostThatStarts();
  auto first = std::make_unique<clsSolidEdge>(host, platform.services);
  Variant application = first->liefereSolidEdgeApplication();
  {
    // Finds the instance that `first` started, as the start count of 1 shows, and so counts as
    // attached: its release puts the window state back from 3 to 1 without quitting. Only the
    // release of `first` quits the application.
    clsSolidEdge second(host, platform.services);
    EXPECT_EQ(second.liefereSolidEdgeApplication(), application);
    application.put(ids::application::WindowState, std::int32_t{3});
  }
  EXPECT_FALSE(started->hasQuit());
  EXPECT_EQ(started->windowState(), 1);
  EXPECT_EQ(host->startCount(), 1);

  first.reset();
  EXPECT_TRUE(started->hasQuit());
}

// Releasing an object that was never asked for the application must not connect just to clean up.
TEST_F(ConnectionTest, NeverConnectedObjectTouchesNothing) {
  auto running = instanceWith(3);
  auto host = std::make_shared<edgesim::InProcessHost>(running);
  { clsSolidEdge objSolidEdge(host, platform.services); }
  EXPECT_TRUE(running->journal().empty());
  EXPECT_EQ(running->windowState(), 3);
}

TEST_F(ConnectionTest, CloseApplicationConnectsQuitsAndForgetsTheConnection) {
  auto running = instanceWith(1);
  auto host = std::make_shared<edgesim::InProcessHost>(running, [this] {
    started = instanceWith(1);
    return started;
  });
  {
    clsSolidEdge objSolidEdge(host, platform.services);
    // Nothing is connected yet, so closing has to attach first in order to quit the running
    // instance.
    objSolidEdge.schliesseSolidEdgeApplication();
    EXPECT_TRUE(running->hasQuit());
    // From here on, an entry in this journal would mean that the old application was still being
    // used after it quit.
    running->clearJournal();

    Variant next = objSolidEdge.liefereSolidEdgeApplication();
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(next.asObject(), started->application());
  }
  EXPECT_TRUE(running->journal().empty());
  EXPECT_TRUE(started->hasQuit());
}

// The caller receives the object-not-set failure, while getError() keeps the reason why the
// connection failed.
TEST_F(ConnectionTest, CloseApplicationPassesTheFailureWhenNoneCanBeReached) {
  startable = false;
  clsSolidEdge objSolidEdge(hostThatStarts(), platform.services);
  try {
    objSolidEdge.schliesseSolidEdgeApplication();
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), solidedge::codes::objectNotSet);
  }
  EXPECT_EQ(objSolidEdge.getError(), solidedge::failureText(notRegistered));
}
