#include <gtest/gtest.h>

#include "Drafts.h"
#include "EdgeSimFixture.h"
#include "platform/testing/FakeClock.h"
#include "solidedge/automation/ObjectModelIds.h"

using solidedge::Variant;
namespace ids = solidedge::ids;

namespace {

// Drives EdgeSim the way the exchange does: the template's background sheet is copied, the draft's
// background sheet (hidden layers switched on) is replaced by the clipboard content.
class TransferTest : public EdgeSimFixture {
 protected:
  void SetUp() override {
    EdgeSimFixture::SetUp();
    templateDoc = open(write("Template.dft", drafts::templateDraft));
    draftDoc = open(write("Draft.dft", drafts::oldDraft));
  }
  static std::vector<std::string> texts(const Variant& sheet) {
    std::vector<std::string> result;
    for (const Variant& object : sheet.get(ids::sheet::DrawingObjects).items())
      result.push_back(solidedge::unlessMissing([&] {
                         return object.get(ids::drawingObject::Text).asText();
                       }).value_or(""));
    return result;
  }
  void selectAllAndRun(std::int32_t command) {
    Variant selection = app.get(ids::application::ActiveWindow).get("SelectSet");
    selection.call("RemoveAll");
    selection.call("AddAll");
    app.call(ids::application::StartCommand, command);
  }
  void copyTemplateSheet() {
    templateDoc.call(ids::draft::Activate);
    backgroundSheet(templateDoc).call(ids::sheet::Activate);
    selectAllAndRun(ids::commands::Copy);
  }
  void replaceDraftSheet() {
    draftDoc.call(ids::draft::Activate);
    Variant sheet = backgroundSheet(draftDoc);
    sheet.call(ids::sheet::Activate);
    sheet.get(ids::sheet::Layers).get(ids::DefaultMember, "Frame").put(ids::layer::Show, true);
    selectAllAndRun(ids::commands::Delete);
    app.call(ids::application::StartCommand, ids::commands::Paste);
    sheet.get(ids::sheet::Layers).get(ids::DefaultMember, "Frame").put(ids::layer::Show, false);
  }

  Variant templateDoc;
  Variant draftDoc;
};

TEST_F(TransferTest, AddAllSelectsOnlyVisibleObjectsOnShownLayers) {
  templateDoc.call(ids::draft::Activate);
  backgroundSheet(templateDoc).call(ids::sheet::Activate);
  Variant selection = app.get(ids::application::ActiveWindow).get("SelectSet");
  selection.call("AddAll");
  EXPECT_EQ(selection.get("Count").asInt(), 3);  // not the hidden object, not the one on the hidden layer

  // Showing the layer adds exactly one object, 3 becoming 4; the object that is itself invisible
  // stays out.
  backgroundSheet(templateDoc)
      .get(ids::sheet::Layers)
      .get(ids::DefaultMember, "Hidden")
      .put(ids::layer::Show, true);
  // Adding to the existing selection of 3 gives 4 and not 7, so an object that is already selected
  // is not counted twice.
  selection.call("AddAll");
  EXPECT_EQ(selection.get("Count").asInt(), 4);
  selection.call("RemoveAll");
  EXPECT_EQ(selection.get("Count").asInt(), 0);
}

TEST_F(TransferTest, ReplacementCopiesSelectableObjectsAndEvaluatesPropertyTextOfTheSource) {
  copyTemplateSheet();
  replaceDraftSheet();
  Variant sheet = backgroundSheet(draftDoc);
  // Property text takes the template's values (not the draft's "Old title"); a missing property shows
  // the error text. Objects the template hides are not carried over.
  EXPECT_EQ(texts(sheet), (std::vector<std::string>{"New title", "Firm: ACME, Error: No reference", ""}));
  EXPECT_FALSE(sheet.get(ids::sheet::Layers).get(ids::DefaultMember, "Frame").get(ids::layer::Show).asBool());
}

TEST_F(TransferTest, ReplacementKeepsTheSheetItsNameAndItsWorkingSheets) {
  copyTemplateSheet();
  replaceDraftSheet();
  // The content is replaced inside the existing sheet. Pasting into a new sheet instead would
  // change the name or the count, or break the link from the working sheet to its background.
  EXPECT_EQ(backgroundSheet(draftDoc).get(ids::sheet::Name).asText(), "A3-old");
  EXPECT_EQ(backgroundSheets(draftDoc).get(ids::sheets::Count).asInt(), 1);
  Variant working = draftDoc.get(ids::draft::Sections)
                        .get(ids::DefaultMember, ids::sections::WorkingItem)
                        .get(ids::section::Sheets)
                        .get(ids::DefaultMember, "Page1");
  EXPECT_EQ(working.get("Background").get(ids::sheet::Name).asText(), "A3-old");
  EXPECT_EQ(texts(working), std::vector<std::string>{"work"});
}

TEST_F(TransferTest, MarksTravelWithTheCopiedObjects) {
  // Collections are indexed from 1, so this is the first drawing object. It gets its mark before
  // the copy is made, and the pasted object at the same place is expected to carry it.
  Variant object = backgroundSheet(templateDoc).get(ids::sheet::DrawingObjects).get(ids::DefaultMember, 1);
  Variant set = object.get(ids::drawingObject::AttributeSets).call("Add", "$$SVSET1");
  set.call("Add", "$$SVATT1", ids::attributeType::Text);
  set.call("Item", 1).put("Value", "%{Title}|1");

  copyTemplateSheet();
  replaceDraftSheet();
  Variant pasted = backgroundSheet(draftDoc).get(ids::sheet::DrawingObjects).get(ids::DefaultMember, 1);
  ASSERT_TRUE(pasted.call(ids::drawingObject::IsAttributeSetPresent, "$$SVSET1").asBool());
  Variant pastedSet = pasted.get(ids::drawingObject::AttributeSets).get("Item", 1);
  EXPECT_EQ(pastedSet.get("SetName").asText(), "$$SVSET1");
  EXPECT_EQ(pastedSet.get("Item", 1).get("Name").asText(), "$$SVATT1");
  EXPECT_EQ(pastedSet.get("Item", 1).get("Value").asText(), "%{Title}|1");

  // The copy is deep: changing it leaves the template alone.
  pastedSet.get("Item", 1).put("Value", "changed");
  EXPECT_EQ(set.call("Item", 1).get("Value").asText(), "%{Title}|1");
}

TEST_F(TransferTest, PastingWithoutAnyCopyLeavesTheSheetEmptiedOnly) {
  // With nothing copied the paste adds no object and raises no failure; the deletion before it
  // still takes effect.
  replaceDraftSheet();
  EXPECT_EQ(texts(backgroundSheet(draftDoc)), std::vector<std::string>{});
}

// A number that is no draft command (the numbers earlier versions started for delete and paste among
// them) is taken and does nothing, as in the real application.
TEST_F(TransferTest, NumbersThatAreNoDraftCommandsHaveNoEffect) {
  copyTemplateSheet();
  const std::string copied = clipboard->content();
  draftDoc.call(ids::draft::Activate);
  backgroundSheet(draftDoc).call(ids::sheet::Activate);
  const auto before = texts(backgroundSheet(draftDoc));
  for (std::int32_t number : {ids::commands::earlier::Delete, ids::commands::earlier::Paste, 12345}) {
    SCOPED_TRACE(number);
    selectAllAndRun(number);
    EXPECT_EQ(texts(backgroundSheet(draftDoc)), before);
    EXPECT_EQ(clipboard->content(), copied);
  }
}

// A busy application: StartCommand returns at once, the command takes effect the latency later, on what
// is active then, after the commands started before it; any call (or the server's wake-up) lets it.
TEST_F(TransferTest, WithALatencyCommandsTakeEffectThatMuchLaterInTheOrderStarted) {
  auto clock = std::make_shared<platform::testing::FakeClock>();
  edgesim::Options options;
  options.clipboard = clipboard;
  options.clock = clock;
  options.commandLatencyMilliseconds = 300;
  instance = std::make_unique<edgesim::Instance>(options);
  app = Variant(instance->application());
  templateDoc = open(write("Template.dft", drafts::templateDraft));
  draftDoc = open(write("Draft.dft", drafts::oldDraft));

  copyTemplateSheet();
  EXPECT_EQ(clipboard->content(), "");
  clock->advanceSeconds(0.299);
  EXPECT_EQ(instance->runDueCommands(), std::chrono::milliseconds(1));
  EXPECT_EQ(clipboard->content(), "");
  clock->advanceSeconds(0.001);
  EXPECT_EQ(instance->runDueCommands(), std::nullopt);
  EXPECT_NE(clipboard->content(), "");

  replaceDraftSheet();
  const Variant sheet = backgroundSheet(draftDoc);
  EXPECT_EQ(texts(sheet), (std::vector<std::string>{"old frame", "old hidden layer"}));
  clock->advanceSeconds(0.3);
  EXPECT_EQ(texts(sheet), (std::vector<std::string>{"New title", "Firm: ACME, Error: No reference", ""}));
}

TEST_F(TransferTest, DeletedObjectsFailWhenStillReferenced) {
  draftDoc.call(ids::draft::Activate);
  Variant sheet = backgroundSheet(draftDoc);
  sheet.call(ids::sheet::Activate);
  // The reference is taken before the deletion, so the later read goes through an object that no
  // longer exists on the sheet.
  Variant object = sheet.get(ids::sheet::DrawingObjects).get(ids::DefaultMember, 1);
  selectAllAndRun(ids::commands::Delete);
  EXPECT_FAILURE_CODE(object.get(ids::drawingObject::Text), solidedge::codes::fail);
}

TEST_F(TransferTest, ViewCommandsSwitchTheActiveSheetAndAreJournaled) {
  draftDoc.call(ids::draft::Activate);
  instance->clearJournal();
  app.call(ids::application::StartCommand, ids::commands::BackgroundView);
  EXPECT_EQ(draftDoc.get(ids::draft::ActiveSheet).get(ids::sheet::Name).asText(), "A3-old");
  app.call(ids::application::StartCommand, ids::commands::WorkingView);
  EXPECT_EQ(draftDoc.get(ids::draft::ActiveSheet).get(ids::sheet::Name).asText(), "Page1");
  std::vector<std::string> commands;
  for (const auto& entry : instance->journal())
    if (entry.member == ids::application::StartCommand.name)
      commands.push_back(entry.arguments + " " + entry.outcome);
  EXPECT_EQ(commands, (std::vector<std::string>{std::to_string(ids::commands::BackgroundView) + " ok",
                                                std::to_string(ids::commands::WorkingView) + " ok"}));
}

TEST_F(TransferTest, AddSheetAddsABackgroundSheetAndRefusesATakenName) {
  Variant added =
      draftDoc.get(ids::draft::Sheets).call(ids::sheets::AddSheet, "A4", ids::sectionType::Background);
  EXPECT_EQ(added.get(ids::sheet::Name).asText(), "A4");
  EXPECT_EQ(backgroundSheets(draftDoc).get(ids::sheets::Count).asInt(), 2);
  EXPECT_FAILURE_CODE(
      draftDoc.get(ids::draft::Sheets).call(ids::sheets::AddSheet, "A4", ids::sectionType::Background),
      solidedge::codes::fail);
  // "Page1" is a working sheet, so a name is taken across both sections and not just among the
  // background sheets.
  EXPECT_FAILURE_CODE(
      draftDoc.get(ids::draft::Sheets).call(ids::sheets::AddSheet, "Page1", ids::sectionType::Background),
      solidedge::codes::fail);
  // The draft's "A3-old" and "Page1" plus the new "A4" make three; the two refused calls left
  // nothing behind.
  EXPECT_EQ(draftDoc.get(ids::draft::Sheets).get("Count").asInt(), 3);
}

// A draft without a background sheet to take the setup from gives a new sheet the paper size A4 wide.
TEST_F(TransferTest, AddSheetWithoutABackgroundSheetMakesAnA4WideSheet) {
  Variant empty = open(write("Empty.dft", R"({"edgesim": 2, "type": 2, "units": "mm", "properties": [],
                                             "sections": {"working": [], "background": []}})"));
  Variant setup = empty.get(ids::draft::Sheets)
                      .call(ids::sheets::AddSheet, "Neu", ids::sectionType::Background)
                      .get(ids::sheet::SheetSetup);
  EXPECT_EQ(setup.get(ids::sheetSetup::FormNumber).asInt(), 29);
  EXPECT_DOUBLE_EQ(setup.get(ids::sheetSetup::Width).asDouble(), 0.297);
  EXPECT_DOUBLE_EQ(setup.get(ids::sheetSetup::Height).asDouble(), 0.21);
}

}  // namespace
