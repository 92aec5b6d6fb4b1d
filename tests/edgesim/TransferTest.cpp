#include <gtest/gtest.h>

#include "Drafts.h"
#include "EdgeSimFixture.h"

using solidedge::Variant;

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
  static Variant backgroundSheet(const Variant& document, int position = 1) {
    return document.get(4199).get(0, 2).get(104).get(0, position);
  }
  static std::vector<std::string> texts(const Variant& sheet) {
    std::vector<std::string> result;
    for (const Variant& object : sheet.get(2049).items())
      result.push_back(object.get(8228).asText());
    return result;
  }
  void selectAllAndRun(std::int32_t command) {
    Variant selection = app.get(8).get("SelectSet");
    selection.call("RemoveAll");
    selection.call("AddAll");
    app.call(79, command);
  }
  void copyTemplateSheet() {
    templateDoc.call(1);
    backgroundSheet(templateDoc).call(115);
    selectAllAndRun(57634);
  }
  void replaceDraftSheet() {
    draftDoc.call(1);
    Variant sheet = backgroundSheet(draftDoc);
    sheet.call(115);
    sheet.get(16384).get(0, "Frame").put(14, true);
    selectAllAndRun(40212);
    app.call(79, 11099);
    sheet.get(16384).get(0, "Frame").put(14, false);
  }

  Variant templateDoc;
  Variant draftDoc;
};

TEST_F(TransferTest, AddAllSelectsOnlyVisibleObjectsOnShownLayers) {
  templateDoc.call(1);
  backgroundSheet(templateDoc).call(115);
  Variant selection = app.get(8).get("SelectSet");
  selection.call("AddAll");
  EXPECT_EQ(selection.get("Count").asInt(), 3);  // not the hidden object, not the one on the hidden layer

  backgroundSheet(templateDoc).get(16384).get(0, "Hidden").put(14, true);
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
  EXPECT_FALSE(sheet.get(16384).get(0, "Frame").get(14).asBool());
}

TEST_F(TransferTest, ReplacementKeepsTheSheetItsNameAndItsWorkingSheets) {
  copyTemplateSheet();
  replaceDraftSheet();
  EXPECT_EQ(backgroundSheet(draftDoc).get(106).asText(), "A3-old");
  EXPECT_EQ(draftDoc.get(4199).get(0, 2).get(104).get(103).asInt(), 1);
  Variant working = draftDoc.get(4199).get(0, 1).get(104).get(0, "Page1");
  EXPECT_EQ(working.get("Background").get(106).asText(), "A3-old");
  EXPECT_EQ(texts(working), std::vector<std::string>{"work"});
}

TEST_F(TransferTest, MarksTravelWithTheCopiedObjects) {
  Variant object = backgroundSheet(templateDoc).get(2049).get(0, 1);
  Variant set = object.get(0xfff9).call("Add", "$$SVSET1");
  set.call("Add", "$$SVATT1", 8);
  set.call("Item", 1).put("Value", "%{Title}|1");

  copyTemplateSheet();
  replaceDraftSheet();
  Variant pasted = backgroundSheet(draftDoc).get(2049).get(0, 1);
  ASSERT_TRUE(pasted.call(0xfffc, "$$SVSET1").asBool());
  Variant pastedSet = pasted.get(0xfff9).get("Item", 1);
  EXPECT_EQ(pastedSet.get("SetName").asText(), "$$SVSET1");
  EXPECT_EQ(pastedSet.get("Item", 1).get("Name").asText(), "$$SVATT1");
  EXPECT_EQ(pastedSet.get("Item", 1).get("Value").asText(), "%{Title}|1");

  // The copy is deep: changing it leaves the template alone.
  pastedSet.get("Item", 1).put("Value", "changed");
  EXPECT_EQ(set.call("Item", 1).get("Value").asText(), "%{Title}|1");
}

TEST_F(TransferTest, PastingWithoutAnyCopyLeavesTheSheetEmptiedOnly) {
  replaceDraftSheet();
  EXPECT_EQ(texts(backgroundSheet(draftDoc)), std::vector<std::string>{});
}

TEST_F(TransferTest, DeletedObjectsFailWhenStillReferenced) {
  draftDoc.call(1);
  Variant sheet = backgroundSheet(draftDoc);
  sheet.call(115);
  Variant object = sheet.get(2049).get(0, 1);
  selectAllAndRun(40212);
  EXPECT_FAILURE_CODE(object.get(8228), solidedge::codes::fail);
}

TEST_F(TransferTest, ViewCommandsSwitchTheActiveSheetAndAreJournaled) {
  draftDoc.call(1);
  instance->clearJournal();
  app.call(79, 10211);
  EXPECT_EQ(draftDoc.get(4198).get(106).asText(), "A3-old");
  app.call(79, 10212);
  EXPECT_EQ(draftDoc.get(4198).get(106).asText(), "Page1");
  std::vector<std::string> commands;
  for (const auto& entry : instance->journal())
    if (entry.member == "79") commands.push_back(entry.arguments + " " + entry.outcome);
  EXPECT_EQ(commands, (std::vector<std::string>{"10211 ok", "10212 ok"}));
}

TEST_F(TransferTest, AddSheetAddsABackgroundSheetAndRefusesATakenName) {
  Variant added = draftDoc.get(4197).call(105, "A4", 1);
  EXPECT_EQ(added.get(106).asText(), "A4");
  EXPECT_EQ(draftDoc.get(4199).get(0, 2).get(104).get(103).asInt(), 2);
  EXPECT_FAILURE_CODE(draftDoc.get(4197).call(105, "A4", 1), solidedge::codes::fail);
  EXPECT_FAILURE_CODE(draftDoc.get(4197).call(105, "Page1", 1), solidedge::codes::fail);
  EXPECT_EQ(draftDoc.get(4197).get("Count").asInt(), 3);
}

}  // namespace
