#include "edgesim/InProcessHost.h"

#include <gtest/gtest.h>

#include "EdgeSimFixture.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace codes = solidedge::codes;
namespace ids = solidedge::ids;

namespace {

constexpr const char* progId = "SolidEdge.Application";

TEST(InProcessHostTest, AttachFindsTheRunningInstanceUntilItQuits) {
  auto running = std::make_shared<edgesim::Instance>();
  edgesim::InProcessHost host(running);
  solidedge::ObjectRef app = host.attach(progId);
  EXPECT_EQ(app, running->application());
  // An unknown program id and a known one without a running instance fail differently:
  // classNotRegistered here, operationUnavailable after Quit below.
  EXPECT_FAILURE_CODE(host.attach("Other.Application"), codes::classNotRegistered);
  solidedge::Variant(app).call(ids::application::Quit);
  EXPECT_FAILURE_CODE(host.attach(progId), codes::operationUnavailable);
}

TEST(InProcessHostTest, StartMakesAnInstanceThatAttachThenFinds) {
  // The host begins with no instance, only a way to make one; attach must not use the starter
  // itself.
  edgesim::InProcessHost host(nullptr, [] { return std::make_shared<edgesim::Instance>(); });
  EXPECT_FAILURE_CODE(host.attach(progId), codes::operationUnavailable);
  solidedge::ObjectRef started = host.start(progId);
  EXPECT_EQ(host.startCount(), 1);
  EXPECT_EQ(host.attach(progId), started);
  EXPECT_EQ(host.running()->application(), started);
  EXPECT_FAILURE_CODE(host.start("Other.Application"), codes::classNotRegistered);
}

TEST(InProcessHostTest, WithoutStarterNothingCanBeStarted) {
  edgesim::InProcessHost host;
  EXPECT_FAILURE_CODE(host.start(progId), codes::classNotRegistered);
  EXPECT_EQ(host.startCount(), 0);
}

TEST(InProcessHostTest, ReferencesOutlivingTheInstanceFail) {
  solidedge::ObjectRef app;
  {
    edgesim::Instance instance;
    app = instance.application();
  }
  // The instance died at the end of the block, but the reference still answers, with a failure.
  EXPECT_FAILURE_CODE(solidedge::Variant(app).get(ids::application::Version), codes::serverUnavailable);
}

}  // namespace
