#include "solidedge/automation/CallBatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "solidedge/automation/Automation.h"

using solidedge::Args;
using solidedge::CallBatch;
using solidedge::Failure;
using solidedge::Member;
using solidedge::Variant;
namespace codes = solidedge::codes;

namespace {

// An object tree that writes each call it gets into a shared log: "Child" gives another node, "Item"
// gives its argument, "Empty" nothing, "Number" 5, "Broken" fails; items are two children.
class LoggingNode : public solidedge::Object, public std::enable_shared_from_this<LoggingNode> {
 public:
  LoggingNode(std::string name, std::shared_ptr<std::vector<std::string>> log)
      : m_name(std::move(name)), m_log(std::move(log)) {}

  Variant get(const Member& member, Args& args) override {
    m_log->push_back(m_name + "." + member.toString());
    if (member.is("Child")) return child(m_name + "/child");
    if (member.is("Name")) return m_name;
    if (member.is("Item")) return args.at(0);
    if (member.is("Number")) return std::int32_t{5};
    if (member.is("Empty")) return {};
    throw Failure(codes::memberNotFound, m_name + " has no " + member.toString());
  }
  void put(const Member&, const Variant&, Args&) override {}
  Variant call(const Member& member, Args& args) override { return get(member, args); }
  std::vector<Variant> items() override {
    m_log->push_back(m_name + ".items");
    return {child(m_name + "/1"), child(m_name + "/2")};
  }

 private:
  Variant child(std::string name) { return Variant(std::make_shared<LoggingNode>(std::move(name), m_log)); }

  std::string m_name;
  std::shared_ptr<std::vector<std::string>> m_log;
};

struct Tree {
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
  Variant root{std::make_shared<LoggingNode>("root", log)};
};

}  // namespace

TEST(CallBatchTest, ReadsAreMadeWhenFirstAskedInTheOrderAskedTargetsFirst) {
  Tree tree;
  CallBatch batch;
  const CallBatch::Read name = batch.get(tree.root, "Name");
  const CallBatch::Read child = batch.get(tree.root, "Child");
  const CallBatch::Read childName = batch.get(child, "Name");
  const CallBatch::Read item = batch.get(child, "Item", {Variant("key")});
  const CallBatch::Read list = batch.items(child);
  const CallBatch::Read never = batch.get(tree.root, "Number");
  EXPECT_TRUE(tree.log->empty()) << "adding reads makes no call";

  EXPECT_EQ(batch.value(childName).asText(), "root/child");
  EXPECT_EQ(batch.value(name).asText(), "root");
  EXPECT_EQ(batch.value(item).asText(), "key");
  EXPECT_EQ(batch.list(list).size(), 2u);
  EXPECT_EQ(batch.value(childName).asText(), "root/child") << "asked again, made once";
  EXPECT_EQ(*tree.log, (std::vector<std::string>{"root.Child", "root/child.Name", "root.Name",
                                                 "root/child.Item", "root/child.items"}));
  EXPECT_FALSE(batch.answered(never));
  EXPECT_EQ(batch.known(never), nullptr);
  ASSERT_NE(batch.known(name), nullptr);
  EXPECT_EQ(batch.known(name)->asText(), "root");
}

TEST(CallBatchTest, EachReadKeepsItsOwnOutcomeAndATargetsFailureIsItsReadsFailure) {
  struct Case {
    const char* target;
    std::int32_t code;
  };
  for (const Case& test : {Case{"Broken", codes::memberNotFound}, Case{"Empty", codes::objectNotSet},
                           Case{"Number", codes::objectRequired}}) {
    SCOPED_TRACE(test.target);
    Tree tree;
    CallBatch batch;
    const CallBatch::Read target = batch.get(tree.root, test.target);
    const CallBatch::Read dependent = batch.get(target, "Name");
    const CallBatch::Read sibling = batch.get(tree.root, "Name");
    std::string description;
    try {
      batch.value(dependent);
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), test.code);
      description = failure.description();
    }
    if (test.code == codes::memberNotFound) {
      EXPECT_EQ(description, "root has no Broken") << "the target's own failure";
      EXPECT_THROW(batch.value(target), Failure);
    } else {
      EXPECT_EQ(batch.value(target).isObject(), false) << "the target itself succeeded";
    }
    EXPECT_EQ(batch.value(sibling).asText(), "root");
    const std::size_t calls = tree.log->size();
    EXPECT_THROW(batch.value(dependent), Failure);
    EXPECT_EQ(tree.log->size(), calls) << "a failed read is not made again";
    EXPECT_EQ(*tree.log, (std::vector<std::string>{std::string("root.") + test.target, "root.Name"}));
  }
}

TEST(CallBatchTest, AReadCanOnlyTargetAnEarlierRead) {
  CallBatch batch;
  EXPECT_THROW(batch.get(CallBatch::Read{0}, "Name"), std::out_of_range);
}
