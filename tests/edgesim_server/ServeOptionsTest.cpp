#include <gtest/gtest.h>

#include "edgesim/server/ServeOptions.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace {

using edgesim::server::parseFaultRule;
using edgesim::server::parseServeOptions;
using edgesim::server::UsageError;
namespace ids = solidedge::ids;

TEST(ServeOptions, FaultRulesTakeTheirFieldsInOrder) {
  struct Case {
    std::string text;
    std::string object;
    std::string member;
    std::int32_t skip;
    std::int32_t times;
    std::int32_t code;
  };
  const std::int32_t fail = solidedge::codes::fail;
  const std::string activate = std::to_string(ids::sheet::Activate);
  const std::string version = std::to_string(ids::application::Version);
  // Fields left out become skip 0, times -1 and the general failure code. The object may be empty,
  // but the member may not. The code 0x80070005 is above the largest int32 and is taken as a bit
  // pattern, which gives -2147024891.
  const std::vector<Case> cases{
      {"Sheet:" + activate, "Sheet", activate, 0, -1, fail},
      {":AddSheet:2", "", "AddSheet", 2, -1, fail},
      {"Application:" + version + ":1:3", "Application", version, 1, 3, fail},
      {"Document:Save:0:1:-5", "Document", "Save", 0, 1, -5},
      {"Document:Save:0:1:0x80070005", "Document", "Save", 0, 1, solidedge::codes::accessDenied},
  };
  for (const Case& c : cases) {
    edgesim::FaultRule rule = parseFaultRule(c.text);
    EXPECT_EQ(rule.object, c.object) << c.text;
    EXPECT_EQ(rule.member, c.member) << c.text;
    EXPECT_EQ(rule.skip, c.skip) << c.text;
    EXPECT_EQ(rule.times, c.times) << c.text;
    EXPECT_EQ(rule.failure.code(), c.code) << c.text;
  }
  // The code 0x1FFFFFFFF needs 33 bits, so it is refused rather than cut down.
  for (const char* bad : {"Sheet", "Sheet:", "Sheet:1:x", "Sheet:1:-1", "Sheet:1:0:-2",
                          "Sheet:1:0:1:0x1FFFFFFFF", "Sheet:1:0:1:2:extra"}) {
    EXPECT_THROW(parseFaultRule(bad), UsageError) << bad;
  }
}

TEST(ServeOptions, CrashHangAndDialogRulesTakeObjectMemberAndSkip) {
  using edgesim::FaultAction;
  using edgesim::server::parseEndingFaultRule;
  struct Case {
    std::string text;
    FaultAction action;
    std::string object;
    std::string member;
    std::int32_t skip;
  };
  const std::vector<Case> cases{
      {"Document:Save", FaultAction::Crash, "Document", "Save", 0},
      {":AddSheet:3", FaultAction::Hang, "", "AddSheet", 3},
      {"Documents:Open:2", FaultAction::Dialog, "Documents", "Open", 2},
  };
  for (const Case& c : cases) {
    edgesim::FaultRule rule = parseEndingFaultRule(c.text, c.action);
    EXPECT_EQ(rule.action, c.action) << c.text;
    EXPECT_EQ(rule.object, c.object) << c.text;
    EXPECT_EQ(rule.member, c.member) << c.text;
    EXPECT_EQ(rule.skip, c.skip) << c.text;
    EXPECT_EQ(rule.times, -1) << c.text;
  }
  for (const char* bad :
       {"Document", "Document:", "Document:Save:-1", "Document:Save:x", "Document:Save:1:1"})
    EXPECT_THROW(parseEndingFaultRule(bad, FaultAction::Crash), UsageError) << bad;

  auto options = parseServeOptions({"--crash", "Document:Save:1", "--hang", "Sheet:Activate", "--dialog-on",
                                    "Document:Save", "--corrupt-save", "--corrupt-sheet", "Blatt1",
                                    "--corrupt-sheet", "Frei"});
  ASSERT_EQ(options.faults.size(), 3u);
  EXPECT_EQ(options.faults[0].action, FaultAction::Crash);
  EXPECT_EQ(options.faults[1].action, FaultAction::Hang);
  EXPECT_EQ(options.faults[2].action, FaultAction::Dialog);
  EXPECT_TRUE(options.instance.corruptSave);
  EXPECT_EQ(options.instance.corruptSheets, (std::vector<std::string>{"Blatt1", "Frei"}));
  EXPECT_FALSE(parseServeOptions({}).instance.corruptSave);
  EXPECT_THROW(parseServeOptions({"--hang"}), UsageError);
  EXPECT_THROW(parseServeOptions({"--corrupt-sheet"}), UsageError);
}

TEST(ServeOptions, ReadsEveryOptionAndRefusesStrangers) {
  auto options =
      parseServeOptions({"--version-text", "15.00", "--window-state", "2", "--open", "a.dft", "--open",
                         "b.dft", "--fail", "Sheet:" + std::to_string(ids::sheet::Activate), "--fail",
                         "Layer:" + std::to_string(ids::layer::Show)});
  EXPECT_EQ(options.instance.versionText, "15.00");
  EXPECT_EQ(options.instance.windowState, 2);
  EXPECT_EQ(options.openFiles, (std::vector<std::string>{"a.dft", "b.dft"}));
  EXPECT_EQ(options.faults.size(), 2u);
  EXPECT_EQ(options.instance.dispatchIds, edgesim::DispatchIds::Standard);
  EXPECT_EQ(parseServeOptions({"--dispatch-ids", "shifted"}).instance.dispatchIds,
            edgesim::DispatchIds::Shifted);
  EXPECT_EQ(options.instance.commandLatencyMilliseconds, 0);
  EXPECT_EQ(parseServeOptions({"--command-latency", "300"}).instance.commandLatencyMilliseconds, 300);

  EXPECT_THROW(parseServeOptions({"--dispatch-ids", "random"}), UsageError);
  EXPECT_THROW(parseServeOptions({"--command-latency", "-1"}), UsageError);
  EXPECT_THROW(parseServeOptions({"--command-latency", "0.5"}), UsageError);
  EXPECT_THROW(parseServeOptions({"--open"}), UsageError);
  EXPECT_THROW(parseServeOptions({"--window-state", "big"}), UsageError);
  EXPECT_THROW(parseServeOptions({"--verbose"}), UsageError);
}

}  // namespace
