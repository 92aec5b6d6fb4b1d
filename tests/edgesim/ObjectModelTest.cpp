#include <gtest/gtest.h>

#include "Drafts.h"
#include "EdgeSimFixture.h"

using solidedge::Variant;
namespace codes = solidedge::codes;

namespace {

class ObjectModelTest : public EdgeSimFixture {
 protected:
  void SetUp() override {
    EdgeSimFixture::SetUp();
    templatePath = write("Template.dft", drafts::templateDraft);
    draftPath = write("Draft.dft", drafts::oldDraft);
    templateDoc = open(templatePath);
    draftDoc = open(draftPath);
  }
  std::string templatePath;
  std::string draftPath;
  Variant templateDoc;
  Variant draftDoc;
};

TEST_F(ObjectModelTest, DocumentsOpenActivateAndClose) {
  Variant documents = app.get(21);
  EXPECT_EQ(documents.get(3).asInt(), 2);
  EXPECT_EQ(app.get(2).get("FullName").asText(), draftPath);

  // Opening an open file activates it and opens no second copy; Filename may be named.
  Variant again = documents.call(6, solidedge::named("Filename", templatePath));
  EXPECT_EQ(documents.get(3).asInt(), 2);
  EXPECT_EQ(app.get(2).get("FullName").asText(), templatePath);
  EXPECT_EQ(again.get("Type").asInt(), 2);
  EXPECT_EQ(app.get(76).asInt(), 2);
  EXPECT_EQ(documents.get(0, 2).get("FullName").asText(), draftPath);

  draftDoc.call(1);
  draftDoc.call("Close", false);
  EXPECT_EQ(documents.get(3).asInt(), 1);
  EXPECT_EQ(app.get(2).get("FullName").asText(), templatePath);
  EXPECT_FAILURE_CODE(draftDoc.get("FullName"), codes::fail);
  templateDoc.call(6, false);
  EXPECT_FAILURE_CODE(app.get(2), codes::fail);
  EXPECT_FAILURE_CODE(app.get(76), codes::fail);
}

TEST_F(ObjectModelTest, TypeComesFromTheFileNotItsExtension) {
  Variant part =
      open(write("looks-like-a-draft.dft", R"({"edgesim": 1, "type": 1, "units": "mm", "properties": []})"));
  EXPECT_EQ(part.get("Type").asInt(), 1);
  EXPECT_EQ(app.get(76).asInt(), 1);
  EXPECT_FAILURE_CODE(part.get(4199), codes::memberNotFound);  // drafts only
  EXPECT_EQ(part.get("Properties").get("Count").asInt(), 0);
}

TEST_F(ObjectModelTest, SheetsSetupLayersAndUnits) {
  Variant sheet = templateDoc.get(4199).get(0, 2).get(104).get(0, "A3");
  Variant setup = sheet.get(123);
  EXPECT_EQ(setup.get(12).asInt(), 31);
  EXPECT_DOUBLE_EQ(setup.get(13).asDouble(), 0.42);
  EXPECT_DOUBLE_EQ(setup.get(11).asDouble(), 0.297);
  setup.put(12, -2);
  EXPECT_EQ(setup.get(12).asInt(), -2);
  EXPECT_DOUBLE_EQ(setup.get(13).asDouble(), 0.42);  // a custom size keeps the size
  setup.put(12, 9);                                  // a standard size brings its own (A0)
  EXPECT_DOUBLE_EQ(setup.get(13).asDouble(), 1.189);
  EXPECT_DOUBLE_EQ(setup.get(11).asDouble(), 0.841);
  EXPECT_EQ(sheet.get(16384).get(3).asInt(), 2);
  EXPECT_EQ(sheet.get(16384).get(0, 2).get("Name").asText(), "Hidden");
  EXPECT_EQ(sheet.get(2049).get("Count").asInt(), 5);
  EXPECT_EQ(templateDoc.get(68).call(2, 1, 0.42).asText(), "420.00 mm");
  EXPECT_EQ(templateDoc.get(68).call(2, 1, 0.2971).asText(), "297.10 mm");
}

TEST_F(ObjectModelTest, BlocksAndProperties) {
  Variant blocks = draftDoc.get(4217);
  ASSERT_EQ(blocks.get(109).asInt(), 2);
  Variant block = blocks.get(0, 1);
  EXPECT_EQ(block.get(104).asText(), "LOGO");
  block.call(112);
  EXPECT_EQ(blocks.get(109).asInt(), 1);
  EXPECT_EQ(blocks.items().front().get(104).asText(), "Other");

  Variant custom = draftDoc.get(52).get(0, "Custom");
  custom.call(8, "Title", "Replaced");  // Add on an existing name sets its value
  custom.call("Add", "Extra", 5);
  EXPECT_EQ(custom.get("Count").asInt(), 2);
  EXPECT_EQ(custom.get(0, "Title").get(2).asText(), "Replaced");
  EXPECT_EQ(custom.get("Item", "Extra").get("Value").asInt(), 5);
  Variant summary = draftDoc.get("Properties").get("Item", "SummaryInformation");
  summary.call("PropertyByID", 7).put("Value", "Normal.dft");
  EXPECT_EQ(summary.get(0, "Template").get("Value").asText(), "Normal.dft");
  summary.call(5);
}

TEST_F(ObjectModelTest, AttributeSetsRefuseDuplicatesAndRemove) {
  Variant sets = templateDoc.get(4199).get(0, 2).get(104).get(0, 1).get(2049).get(0, 1).get(0xfff9);
  Variant set = sets.call("Add", "S");
  EXPECT_FAILURE_CODE(sets.call("Add", "S"), codes::fail);
  set.call("Add", "A", 8);
  EXPECT_FAILURE_CODE(set.call("Add", "A", 8), codes::fail);
  EXPECT_EQ(set.get("Count").asInt(), 1);
  set.call("Remove", "A");
  EXPECT_EQ(set.get("Count").asInt(), 0);
  sets.call("Remove", "S");
  EXPECT_EQ(sets.get("Count").asInt(), 0);
  EXPECT_FAILURE_CODE(set.get("SetName"), codes::fail);
}

TEST_F(ObjectModelTest, SeekWriteAccessWritesItsAnswerByReference) {
  Variant granted;
  draftDoc.call("SeekWriteAccess", solidedge::byRef(granted));
  EXPECT_TRUE(granted.asBool());
  EXPECT_FALSE(draftDoc.get("ReadOnly").asBool());
}

// Bad calls fail with a code and description, never crash.
TEST_F(ObjectModelTest, BadCallsFail) {
  Variant backgrounds = draftDoc.get(4199).get(0, 2).get(104);
  struct Case {
    const char* what;
    std::function<void()> call;
    std::int32_t code;
  };
  const Case cases[] = {
      {"unknown member", [&] { app.get("NoSuchMember"); }, codes::memberNotFound},
      {"unknown dispatch id", [&] { draftDoc.get(9999); }, codes::memberNotFound},
      {"put on a read-only member", [&] { app.put(58, "1"); }, codes::memberNotFound},
      {"position 0", [&] { backgrounds.get(0, 0); }, codes::badIndex},
      {"position past the end", [&] { backgrounds.get(0, 2); }, codes::badIndex},
      {"missing name", [&] { backgrounds.get(0, "Nope"); }, codes::badIndex},
      {"section 3", [&] { draftDoc.get(4199).get(0, 3); }, codes::badIndex},
      {"missing property set", [&] { draftDoc.get(52).get(0, "Project"); }, codes::badIndex},
      {"missing argument", [&] { app.get(21).call(6); }, codes::badParamCount},
      {"extra argument", [&] { app.get(21).get(3, 1); }, codes::badParamCount},
      {"unknown named argument", [&] { app.get(21).call(6, solidedge::named("Path", "x")); },
       codes::paramNotFound},
      {"text for a number", [&] { backgrounds.get(0, 1).get(123).put(12, "wide"); }, codes::typeMismatch},
      {"object for a text", [&] { app.get(21).call(6, app); }, codes::typeMismatch},
      {"attribute type",
       [&] { backgrounds.get(0, 1).get(2049).get(0, 1).get(0xfff9).call("Add", "S").call("Add", "A", 3); },
       codes::invalidArg},
      {"unknown command", [&] { app.call(79, 12345); }, codes::invalidArg},
      {"missing file", [&] { open((folder() / "missing.dft").string()); }, codes::fileNotFound},
      {"missing property id", [&] { draftDoc.get(52).get(0, "Custom").call("PropertyByID", 7); },
       codes::badIndex},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_FAILURE_CODE(test.call(), test.code);
  }
}

TEST_F(ObjectModelTest, InjectedFaultsFireAfterSkippedCallsAndAreJournaled) {
  instance->failOn({"Sheet", "115", 1, 1, solidedge::Failure(codes::fail, "refused")});
  Variant sheet = draftDoc.get(4198);
  sheet.call(115);
  EXPECT_FAILURE_CODE(sheet.call(115), codes::fail);
  sheet.call(115);
  const edgesim::JournalEntry& failed = instance->journal()[instance->journal().size() - 2];
  EXPECT_EQ(failed.object, "Sheet");
  EXPECT_EQ(failed.operation, "call");
  EXPECT_EQ(failed.outcome, "failed " + std::to_string(codes::fail));

  instance->failOn({"", "AddAll", 0, -1, solidedge::Failure(codes::accessDenied, "no")});
  EXPECT_FAILURE_CODE(app.get(8).get("SelectSet").call("addall"), codes::accessDenied);
}

TEST_F(ObjectModelTest, QuitEndsTheApplication) {
  Variant documents = app.get(21);
  app.call(40);
  EXPECT_TRUE(instance->hasQuit());
  EXPECT_FAILURE_CODE(app.get(58), codes::serverUnavailable);
  EXPECT_FAILURE_CODE(documents.get(3), codes::serverUnavailable);
  EXPECT_FAILURE_CODE(draftDoc.get("FullName"), codes::serverUnavailable);
}

TEST_F(ObjectModelTest, ApplicationFlagsAndVersion) {
  EXPECT_EQ(app.get(58).asText(), "224.00.00.000");
  app.put(18, false);
  app.put(29, false);
  app.put("Visible", false);
  app.put(62, 2);
  app.call(63);
  EXPECT_FALSE(instance->displayAlerts());
  EXPECT_FALSE(instance->interactive());
  EXPECT_FALSE(instance->visible());
  EXPECT_EQ(instance->windowState(), 2);
  EXPECT_EQ(app.get("WindowState").asInt(), 2);
}

TEST(InstanceVersionTest, VersionTextIsSetPerInstance) {
  edgesim::Instance instance(edgesim::Options{"15.00.00.000", 0, nullptr, {}});
  EXPECT_EQ(Variant(instance.application()).get(58).asText(), "15.00.00.000");
  EXPECT_EQ(Variant(instance.application()).get(62).asInt(), 0);
}

}  // namespace
