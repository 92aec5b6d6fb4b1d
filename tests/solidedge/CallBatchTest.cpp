#include "solidedge/automation/CallBatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "solidedge/automation/Automation.h"
#include "tests/common/Failures.h"

using solidedge::Args;
using solidedge::CallBatch;
using solidedge::Failure;
using solidedge::Member;
using solidedge::Variant;
namespace codes = solidedge::codes;

namespace {

// An object tree that writes each call it gets into a shared log: "Child" gives another node, "Item"
// gives its argument, "Empty" nothing, "Number" 5, "Broken" fails; items are two children; the method
// "Open" gives a node of the file it names.
class LoggingNode : public solidedge::Object, public std::enable_shared_from_this<LoggingNode> {
 public:
  LoggingNode(std::string name, std::shared_ptr<std::vector<std::string>> log)
      : m_name(std::move(name)), m_log(std::move(log)) {}

  Variant get(const Member& member, Args& args) override {
    // Logged before the answer is chosen, so calls that fail appear in the log as well.
    m_log->push_back(m_name + "." + member.toString());
    if (member.is("Child")) return child(m_name + "/child");
    if (member.is("Name")) return m_name;
    if (member.is("Item")) return args.at(0);
    if (member.is("Number")) return std::int32_t{5};
    if (member.is("Empty")) return {};
    throw Failure(codes::memberNotFound, m_name + " has no " + member.toString());
  }
  void put(const Member&, const Variant&, Args&) override {}
  // "Open" gives the node its "Filename" argument names (positional argument 0 says whether read-only).
  Variant call(const Member& member, Args& args) override {
    // Other methods go through get, which logs them in the same form as a read.
    if (!member.is("Open")) return get(member, args);
    // The file name may come second or be given by name; the tests name it, after one positional
    // flag.
    const std::string file = args.at(1, "Filename").asText();
    m_log->push_back(m_name + ".Open " + file + (args.at(0).asBool() ? " read-only" : ""));
    return child(file);
  }
  std::vector<Variant> items() override {
    m_log->push_back(m_name + ".items");
    return {child(m_name + "/1"), child(m_name + "/2")};
  }

 private:
  // Handing on the log pointer puts the calls to parent and children into one sequence.
  Variant child(std::string name) { return Variant(std::make_shared<LoggingNode>(std::move(name), m_log)); }

  std::string m_name;
  std::shared_ptr<std::vector<std::string>> m_log;
};

struct Tree {
  // Declared before root, whose initialiser uses it: members are initialised in the order of their
  // declaration.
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

  // Needs root.Child first, then the child's name. Later reads on child use the node already
  // fetched, so root.Child appears once in the log.
  EXPECT_EQ(batch.value(childName).asText(), "root/child");
  EXPECT_EQ(batch.value(name).asText(), "root");
  EXPECT_EQ(batch.value(item).asText(), "key");
  EXPECT_EQ(batch.list(list).size(), 2u);
  EXPECT_EQ(batch.value(childName).asText(), "root/child") << "asked again, made once";
  EXPECT_EQ(*tree.log, (std::vector<std::string>{"root.Child", "root/child.Name", "root.Name",
                                                 "root/child.Item", "root/child.items"}));
  EXPECT_FALSE(batch.answered(never));
  // known reports an outcome without making the read, so one that was not asked for gives null.
  EXPECT_EQ(batch.known(never), nullptr);
  ASSERT_NE(batch.known(name), nullptr);
  EXPECT_EQ(batch.known(name)->asText(), "root");
}

TEST(CallBatchTest, EachReadKeepsItsOwnOutcomeAndATargetsFailureIsItsReadsFailure) {
  struct Case {
    const char* target;
    std::int32_t code;
  };
  // Broken fails by itself. Empty succeeds with nothing, so reading Name from it gives
  // objectNotSet. Number succeeds with 5, which is no object, so the same read gives
  // objectRequired.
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
    // The failure is kept like a value and raised again from memory.
    EXPECT_THROW(batch.value(dependent), Failure);
    EXPECT_EQ(tree.log->size(), calls) << "a failed read is not made again";
    // The dependent read leaves no entry here: its call reaches no node when the target gives no
    // object. The "root.Name" comes from the sibling.
    EXPECT_EQ(*tree.log, (std::vector<std::string>{std::string("root.") + test.target, "root.Name"}));
  }
}

TEST(CallBatchTest, AReadCanOnlyTargetAnEarlierRead) {
  CallBatch batch;
  // Nothing has been added yet, so place 0 does not exist. Both mistakes in this test are reported
  // while the read is being added, not when a value is asked for.
  EXPECT_THROW(batch.get(CallBatch::Read{0}, "Name"), std::out_of_range);
  Tree tree;
  EXPECT_THROW(
      batch.each(batch.call(tree.root, "Open", {false}, {solidedge::named("Filename", "a")}), "Name"),
      std::invalid_argument)
      << "a call gives no list";
}

// A call heads a chain of reads: made once, with its named arguments, when it or a read of what it gives
// is first asked for; its failure is the failure of the reads of what it gives.
TEST(CallBatchTest, ACallIsMadeOnceWhenItOrAReadOfWhatItGivesIsFirstAsked) {
  Tree tree;
  CallBatch batch;
  const CallBatch::Read opened =
      batch.call(tree.root, "Open", {true}, {solidedge::named("Filename", "/a.dft")});
  const CallBatch::Read name = batch.get(opened, "Name");
  const CallBatch::Read broken = batch.call(tree.root, "Broken", {});
  const CallBatch::Read overBroken = batch.get(broken, "Name");
  EXPECT_TRUE(tree.log->empty()) << "adding a call makes no call";

  EXPECT_EQ(batch.value(name).asText(), "/a.dft");
  // This get goes straight to the node the batch returned, past the batch itself, and so accounts
  // for the second "/a.dft.Name" in the log. The value call after it adds no entry.
  EXPECT_EQ(batch.value(opened).get("Name").asText(), "/a.dft");
  EXPECT_EQ(batch.value(name).asText(), "/a.dft");
  EXPECT_EQ(sorvane_tests::failureCode([&] { batch.value(overBroken); }), codes::memberNotFound);
  EXPECT_EQ(*tree.log, (std::vector<std::string>{"root.Open /a.dft read-only", "/a.dft.Name", "/a.dft.Name",
                                                 "root.Broken"}));
}

// Asked by index, each element is made alone and only when asked, its list first, as a loop over the
// list makes the calls; a read over each element's values can be the list of the next.
TEST(CallBatchTest, ReadsOverEachElementAreMadeElementByElementWhenAsked) {
  Tree tree;
  CallBatch batch;
  const CallBatch::Read list = batch.items(batch.get(tree.root, "Child"));
  const CallBatch::Read names = batch.each(list, "Name");
  const CallBatch::Read children = batch.each(list, "Child");
  const CallBatch::Read childNames = batch.each(children, "Name");
  const CallBatch::Read keys = batch.each(list, "Item", {Variant("key")});
  EXPECT_TRUE(tree.log->empty());

  // Element 1 alone is followed: the list is fetched, then root/child/2 gives its child, and that
  // child its name. Element 0 stays untouched until names asks for it.
  EXPECT_EQ(batch.value(childNames, 1).asText(), "root/child/2/child");
  EXPECT_EQ(batch.value(names, 0).asText(), "root/child/1");
  // The count comes from the list already fetched, so it adds no log entry.
  EXPECT_EQ(batch.elementCount(keys), 2u);
  EXPECT_EQ(batch.value(keys, 1).asText(), "key");
  EXPECT_EQ(batch.value(childNames, 1).asText(), "root/child/2/child") << "asked again, made once";
  EXPECT_EQ(*tree.log,
            (std::vector<std::string>{"root.Child", "root/child.items", "root/child/2.Child",
                                      "root/child/2/child.Name", "root/child/1.Name", "root/child/2.Item"}));
  EXPECT_FALSE(batch.answered(names.place)) << "element 1 was never asked";
  EXPECT_TRUE(batch.answered(names.place, 0));
  // Misuse is told apart by kind: index 2 of two elements is out of range, while asking without an
  // index, using an element read as a single target, or going over a read that is no list is an
  // invalid argument.
  EXPECT_THROW(batch.value(names, 2), std::out_of_range);
  EXPECT_THROW(batch.value(names), std::invalid_argument);
  EXPECT_THROW(batch.get(names, "Name"), std::invalid_argument);
  EXPECT_THROW(batch.each(batch.get(tree.root, "Name"), "Name"), std::invalid_argument);
}

// An element has its own outcome; a failed list or element is the failure of what goes over it.
TEST(CallBatchTest, ElementsKeepTheirOwnOutcomesAndAFailedListFailsEveryElement) {
  Tree tree;
  CallBatch batch;
  const CallBatch::Read list = batch.items(tree.root);
  const CallBatch::Read broken = batch.each(list, "Broken");
  const CallBatch::Read overBroken = batch.each(broken, "Name");
  const CallBatch::Read numbers = batch.each(list, "Number");
  const CallBatch::Read overNumbers = batch.each(numbers, "Name");
  // The list's own target fails here, and that failure must reach the reads built over the list.
  const CallBatch::Read failedList = batch.items(batch.get(tree.root, "Broken"));
  const CallBatch::Read overFailedList = batch.each(failedList, "Name");

  const auto code = [&](CallBatch::Read read, std::size_t index) {
    try {
      batch.value(read, index);
    } catch (const Failure& failure) {
      return failure.code();
    }
    // 0 stands for success, so a read that unexpectedly succeeds does not match the expected
    // failure code.
    return 0;
  };
  EXPECT_EQ(code(broken, 1), codes::memberNotFound);
  EXPECT_EQ(code(overBroken, 1), codes::memberNotFound);
  EXPECT_EQ(batch.value(numbers, 0).asInt(), 5);
  EXPECT_EQ(code(overNumbers, 0), codes::objectRequired);
  EXPECT_EQ(code(overFailedList, 0), codes::memberNotFound);
  EXPECT_THROW(batch.elementCount(overFailedList), Failure);
  // A failure counts as an answer, here for the elements of the failed list as a whole.
  EXPECT_TRUE(batch.answered(overFailedList.place));
  const std::size_t calls = tree.log->size();
  EXPECT_EQ(code(broken, 1), codes::memberNotFound);
  EXPECT_EQ(tree.log->size(), calls) << "a failed element is not made again";
}

// Reads marked as only targets lead to the same values by the same calls; what they give is not handed
// out, an items read still gives its count, and their reads are added before they are made.
TEST(CallBatchTest, ReadsOnlyWantedAsTargetsGiveTheSameChainWithoutTheirValues) {
  const auto run = [](bool marked, std::vector<std::string>& values) {
    Tree tree;
    CallBatch batch;
    const auto target = [&](CallBatch::Read read) { return marked ? batch.targetOnly(read) : read; };
    const CallBatch::Read child = target(batch.get(tree.root, "Child"));
    const CallBatch::Read list = target(batch.items(child));
    const CallBatch::Read children = target(batch.each(list, "Child"));
    const CallBatch::Read names = batch.each(children, "Name");
    const CallBatch::Read childName = batch.get(child, "Name");
    values.push_back(batch.value(childName).asText());
    values.push_back(std::to_string(batch.elementCount(list)));
    for (std::size_t index = 0; index < batch.elementCount(names); ++index)
      values.push_back(batch.value(names, index).asText());
    if (marked) {
      EXPECT_TRUE(batch.value(child).isEmpty());
      EXPECT_TRUE(batch.value(children, 1).isEmpty());
      EXPECT_EQ(batch.known(child), nullptr);
      EXPECT_THROW(batch.get(child, "Number"), std::invalid_argument) << "made already";
      EXPECT_THROW(batch.targetOnly(childName), std::invalid_argument) << "made already";
    }
    return *tree.log;
  };
  std::vector<std::string> plain;
  std::vector<std::string> marked;
  EXPECT_EQ(run(true, marked), run(false, plain)) << "the same calls";
  EXPECT_EQ(marked, plain);
  EXPECT_EQ(marked,
            (std::vector<std::string>{"root/child", "2", "root/child/1/child", "root/child/2/child"}));
}

TEST(CallBatchTest, AFailedTargetOnlyReadFailsItsReadsWithItsFailure) {
  Tree tree;
  CallBatch batch;
  const CallBatch::Read broken = batch.targetOnly(batch.get(tree.root, "Broken"));
  const CallBatch::Read name = batch.get(broken, "Name");
  const CallBatch::Read brokenList = batch.targetOnly(batch.items(batch.get(tree.root, "Broken")));
  const CallBatch::Read names = batch.each(brokenList, "Name");
  EXPECT_EQ(sorvane_tests::failureCode([&] { batch.value(name); }), codes::memberNotFound);
  EXPECT_EQ(sorvane_tests::failureCode([&] { batch.value(broken); }), codes::memberNotFound);
  EXPECT_EQ(sorvane_tests::failureCode([&] { batch.elementCount(brokenList); }), codes::memberNotFound);
  EXPECT_EQ(sorvane_tests::failureCode([&] { batch.elementCount(names); }), codes::memberNotFound);
}
