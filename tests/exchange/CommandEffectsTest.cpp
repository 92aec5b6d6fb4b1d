// The exchange against an application whose commands take effect late, or never: each effect is waited
// for within the bound (on the fake clock), and a command without effect fails the draft unsaved.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ExchangeWorld.h"
#include "exchange/CommandEffects.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
namespace ids = solidedge::ids;

const std::string kTemplate = std::string(SORVANE_TEST_DATA) + "/fixtures/standard_template.dft";
const std::string kDraft = std::string(SORVANE_TEST_DATA) + "/fixtures/form_draft_hidden_objects.dft";

struct Row {
  const char* what;
  std::int32_t latencyMilliseconds;
  std::function<void(ExchangeSettings&)> configure;
  // Empty: the draft goes through; else what the failure line of the first sheet says.
  std::string failure;
};

TEST(CommandEffects, AnEffectIsWaitedForWithinTheBoundAndACommandWithoutOneFailsTheDraftUnsaved) {
  const auto none = [](ExchangeSettings&) {};
  const Row rows[] = {
      {"late, within the bound", 9'000, none, ""},
      {"later than the bound", 10'500, none,
       "No effect of the copy command 57634 within 10 s: the clipboard did not change"},
      {"a shorter bound", 1'500, [](ExchangeSettings& s) { s.effectWaitSeconds = 1; },
       "No effect of the copy command 57634 within 1 s"},
      {"a paste number without effect", 0,
       [](ExchangeSettings& s) { s.commands.paste = ids::commands::earlier::Paste; },
       "No effect of the paste command 11099 within 10 s: the sheet holds 0 objects, not the "},
      {"a delete number without effect", 0,
       [](ExchangeSettings& s) { s.commands.deleteSelection = ids::commands::earlier::Delete; },
       "No effect of the delete command 40212 within 10 s: the sheet holds "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ExchangeWorld world("224.00.00.000", row.latencyMilliseconds);
    const std::string templatePath = world.folder.file("template.dft");
    const std::string draftPath = world.folder.file("draft.dft");
    fs::copy_file(kTemplate, templatePath);
    fs::copy_file(kDraft, draftPath);
    world.engine->setPerFormnummer(true);
    ExchangeSettings settings;
    row.configure(settings);
    world.engine->setSettings(settings);
    world.takeTemplate(templatePath);
    world.instance->clearJournal();
    const int eventsBefore = world.observer->pendingEventRuns;

    SheetNameMap map{{}};
    bool autoRun = true;
    std::string document = draftPath;
    const bool result = world.engine->ersetzeHintergrundblaetter(templatePath, map, autoRun, document);

    const std::string before = readFile(kDraft);
    EXPECT_EQ(result, row.failure.empty());
    EXPECT_EQ(readFile(draftPath) == before, !row.failure.empty()) << "saved only when it went through";
    EXPECT_THAT(world.instance->documentNames(), ::testing::Not(::testing::Contains(draftPath)));
    if (row.latencyMilliseconds > 0) {
      EXPECT_GT(world.observer->pendingEventRuns - eventsBefore, row.latencyMilliseconds / 100)
          << "window events run while an effect is waited for";
    }
    std::map<bool, int> switched;  // layer flags written, by value
    for (const auto& entry : world.instance->journal())
      if (entry.object == "Layer" && entry.operation == "put" && entry.outcome == "ok")
        ++switched[entry.arguments.ends_with("true")];
    EXPECT_EQ(switched[true], switched[false]) << "every layer shown for the delete is hidden again";

    const auto lines = world.logLines();
    const std::string failed = "Fehler: ersetzeHintergrundblaetter(): -2147467259 / " + row.failure;
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [&](const std::string& text) { return text.starts_with(failed); });
    if (row.failure.empty()) {
      EXPECT_EQ(line, lines.end());
    } else {
      ASSERT_NE(line, lines.end()) << ::testing::PrintToString(lines);
      EXPECT_THAT(*line, ::testing::EndsWith(" [A3-Rahmen]")) << "the sheet is named";
    }
  }
}

// The paste's check compares kinds, not only the count: as many objects of other kinds are no paste of
// what was copied. The expectations work on any sheet of any application, without an exchange.
TEST(CommandEffects, ASheetOfAsManyObjectsOfOtherKindsIsNotWhatWasCopied) {
  ExchangeWorld world;
  const std::string templatePath = world.folder.file("template.dft");
  fs::copy_file(kTemplate, templatePath);
  const solidedge::Variant sheet = world.open(templatePath)
                                       .get(ids::draft::Sections)
                                       .get(ids::sections::BackgroundSection)
                                       .get(ids::section::Sheets)
                                       .get(ids::DefaultMember, 1);
  const CommandEffects effects(solidedge::Variant(world.instance->application()), world.platform.clipboard,
                               world.platform.clock, 1, [] {});
  const SheetContent held = CommandEffects::allObjects(sheet);
  ASSERT_GT(held.count(), 1u);
  ASSERT_NE(held.kinds.front(), held.kinds.back()) << "the fixture has objects of two kinds at least";
  EXPECT_NO_THROW(effects.expectContent("the paste command 1", sheet, held));

  SheetContent otherKinds = held;
  otherKinds.kinds.back() = otherKinds.kinds.front();
  try {
    effects.expectContent("the paste command 1", sheet, otherKinds);
    ADD_FAILURE() << "objects of other kinds passed for those copied";
  } catch (const solidedge::Failure& failure) {
    EXPECT_EQ(
        failure.description(),
        "No effect of the paste command 1 within 1 s: the sheet holds objects of other kinds than those "
        "copied");
  }
}

}  // namespace
