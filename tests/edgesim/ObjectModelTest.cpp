#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

#include "Drafts.h"
#include "EdgeSimFixture.h"
#include "solidedge/automation/ObjectModelIds.h"

using solidedge::Variant;
namespace codes = solidedge::codes;
namespace ids = solidedge::ids;

namespace {

// Opens the template first and the draft second, so their positions in the documents collection
// are 1 and 2 and the draft is the active one at the start of each test.
class ObjectModelTest : public EdgeSimFixture {
 protected:
  void SetUp() override {
    // Must come first: write() needs the folder and open() the application it sets up.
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
  Variant documents = app.get(ids::application::Documents);
  EXPECT_EQ(documents.get(ids::documents::Count).asInt(), 2);
  EXPECT_EQ(app.get(ids::application::ActiveDocument).get("FullName").asText(), draftPath);

  // Opening an open file activates it and opens no second copy; Filename may be named.
  Variant again = documents.call(ids::documents::Open, solidedge::named("Filename", templatePath));
  EXPECT_EQ(documents.get(ids::documents::Count).asInt(), 2);
  EXPECT_EQ(app.get(ids::application::ActiveDocument).get("FullName").asText(), templatePath);
  EXPECT_EQ(again.get("Type").asInt(), ids::documentType::Draft);
  EXPECT_EQ(app.get(ids::application::ActiveDocumentType).asInt(), ids::documentType::Draft);
  // Activating the template did not reorder the collection; the draft is still at position 2.
  EXPECT_EQ(documents.get(ids::DefaultMember, 2).get("FullName").asText(), draftPath);

  // The draft is made active again so that its close has to pass the active role to the template.
  draftDoc.call(ids::draft::Activate);
  draftDoc.call("Close", false);
  EXPECT_EQ(documents.get(ids::documents::Count).asInt(), 1);
  EXPECT_EQ(app.get(ids::application::ActiveDocument).get("FullName").asText(), templatePath);
  // A reference to a closed document fails with fail, while after Quit the code is
  // serverUnavailable.
  EXPECT_FAILURE_CODE(draftDoc.get("FullName"), codes::fail);
  templateDoc.call(ids::draft::Close, false);
  // With no document left, asking for the active one is a failure, not an empty value.
  EXPECT_FAILURE_CODE(app.get(ids::application::ActiveDocument), codes::fail);
  EXPECT_FAILURE_CODE(app.get(ids::application::ActiveDocumentType), codes::fail);
}

TEST_F(ObjectModelTest, TypeComesFromTheFileNotItsExtension) {
  Variant part =
      open(write("looks-like-a-draft.dft", R"({"edgesim": 2, "type": 1, "units": "mm", "properties": []})"));
  EXPECT_EQ(part.get("Type").asInt(), ids::documentType::Part);
  EXPECT_EQ(app.get(ids::application::ActiveDocumentType).asInt(), ids::documentType::Part);
  EXPECT_FAILURE_CODE(part.get(ids::draft::Sections), codes::memberNotFound);  // drafts only
  EXPECT_EQ(part.get("Properties").get("Count").asInt(), 0);
}

TEST_F(ObjectModelTest, SheetsSetupLayersAndUnits) {
  Variant sheet = templateDoc.get(ids::draft::Sections)
                      .get(ids::DefaultMember, ids::sections::BackgroundItem)
                      .get(ids::section::Sheets)
                      .get(ids::DefaultMember, "A3");
  Variant setup = sheet.get(ids::sheet::SheetSetup);
  EXPECT_EQ(setup.get(ids::sheetSetup::FormNumber).asInt(), 31);
  EXPECT_DOUBLE_EQ(setup.get(ids::sheetSetup::Width).asDouble(), 0.42);
  EXPECT_DOUBLE_EQ(setup.get(ids::sheetSetup::Height).asDouble(), 0.297);
  setup.put(ids::sheetSetup::FormNumber, ids::sheetSetup::CustomSize);
  EXPECT_EQ(setup.get(ids::sheetSetup::FormNumber).asInt(), ids::sheetSetup::CustomSize);
  EXPECT_DOUBLE_EQ(setup.get(ids::sheetSetup::Width).asDouble(), 0.42);  // a custom size keeps the size
  setup.put(ids::sheetSetup::FormNumber, 37);  // a standard size brings its own (A0 wide)
  EXPECT_DOUBLE_EQ(setup.get(ids::sheetSetup::Width).asDouble(), 1.189);
  EXPECT_DOUBLE_EQ(setup.get(ids::sheetSetup::Height).asDouble(), 0.841);
  EXPECT_EQ(sheet.get(ids::sheet::Layers).get(ids::layers::Count).asInt(), 2);
  EXPECT_EQ(sheet.get(ids::sheet::Layers).get(ids::DefaultMember, 2).get("Name").asText(), "Hidden");
  EXPECT_EQ(sheet.get(ids::sheet::DrawingObjects).get("Count").asInt(), 5);
  Variant units = templateDoc.get(ids::draft::UnitsOfMeasure);
  EXPECT_EQ(units.call(ids::units::FormatUnit, ids::units::DistanceUnitType, 0.42).asText(), "420.00 mm");
  EXPECT_EQ(units.call(ids::units::FormatUnit, ids::units::DistanceUnitType, 0.2971).asText(), "297.10 mm");
}

// Objects of a class share one member table; each still reads and writes its own element.
TEST_F(ObjectModelTest, ObjectsOfAClassServeTheirOwnElements) {
  // References to all sheets and setups are collected before anything is changed, so objects of
  // the same class from both documents are alive together.
  std::vector<Variant> setups;
  std::vector<Variant> sheets;
  for (const Variant& document : {templateDoc, draftDoc}) {
    for (const Variant& sheet : document.get(ids::draft::Sheets).items()) {
      sheets.push_back(sheet);
      setups.push_back(sheet.get(ids::sheet::SheetSetup));
    }
  }
  ASSERT_GE(sheets.size(), 3u);
  // All writes finish before the first read. If two objects served the same element, the later
  // write would replace the earlier one and the second loop would find it. The four sheets get the
  // names S0 to S3 and widths from 0.1 to 0.4.
  for (std::size_t index = 0; index < sheets.size(); ++index) {
    sheets[index].put(ids::sheet::Name, "S" + std::to_string(index));
    setups[index].put(ids::sheetSetup::Width, 0.1 * static_cast<double>(index + 1));
  }
  for (std::size_t index = 0; index < sheets.size(); ++index) {
    EXPECT_EQ(sheets[index].get(ids::sheet::Name).asText(), "S" + std::to_string(index));
    EXPECT_DOUBLE_EQ(setups[index].get(ids::sheetSetup::Width).asDouble(),
                     0.1 * static_cast<double>(index + 1));
  }
  // Documents share a class as well, so each must still report its own path.
  EXPECT_EQ(templateDoc.get("FullName").asText(), templatePath);
  EXPECT_EQ(draftDoc.get("FullName").asText(), draftPath);
}

TEST_F(ObjectModelTest, BlocksAndProperties) {
  Variant blocks = draftDoc.get(ids::draft::Blocks);
  ASSERT_EQ(blocks.get(ids::blocks::Count).asInt(), 2);
  Variant block = blocks.get(ids::DefaultMember, 1);
  EXPECT_EQ(block.get(ids::block::Name).asText(), "LOGO");
  // The collection was fetched before the delete and must show it: the count drops from 2 to 1 and
  // "Other" moves to the front.
  block.call(ids::block::Delete);
  EXPECT_EQ(blocks.get(ids::blocks::Count).asInt(), 1);
  EXPECT_EQ(blocks.items().front().get(ids::block::Name).asText(), "Other");

  Variant custom = draftDoc.get(ids::draft::Properties).get(ids::DefaultMember, "Custom");
  custom.call(ids::propertySet::Add, "Title", "Replaced");  // Add on an existing name sets its value
  custom.call("Add", "Extra", 5);
  // "Title" was replaced and only "Extra" was added, so one property became two.
  EXPECT_EQ(custom.get("Count").asInt(), 2);
  EXPECT_EQ(custom.get(ids::DefaultMember, "Title").get(ids::property::Value).asText(), "Replaced");
  EXPECT_EQ(custom.get("Item", "Extra").get("Value").asInt(), 5);
  Variant summary = draftDoc.get("Properties").get("Item", "SummaryInformation");
  // Finds the property by its id, then the next check reads it by name; both must lead to the same
  // element.
  summary.call("PropertyByID", ids::propertyId::Template).put("Value", "Normal.dft");
  EXPECT_EQ(summary.get(ids::DefaultMember, "Template").get("Value").asText(), "Normal.dft");
  summary.call(ids::propertySet::Save);
}

TEST_F(ObjectModelTest, AttributeSetsRefuseDuplicatesAndRemove) {
  Variant sets = backgroundSheet(templateDoc, 1)
                     .get(ids::sheet::DrawingObjects)
                     .get(ids::DefaultMember, 1)
                     .get(ids::drawingObject::AttributeSets);
  Variant set = sets.call("Add", "S");
  // A second set or attribute of the same name is refused, unlike Add on a property set, which
  // overwrites the value.
  EXPECT_FAILURE_CODE(sets.call("Add", "S"), codes::fail);
  set.call("Add", "A", ids::attributeType::Text);
  EXPECT_FAILURE_CODE(set.call("Add", "A", ids::attributeType::Text), codes::fail);
  EXPECT_EQ(set.get("Count").asInt(), 1);
  set.call("Remove", "A");
  EXPECT_EQ(set.get("Count").asInt(), 0);
  sets.call("Remove", "S");
  EXPECT_EQ(sets.get("Count").asInt(), 0);
  // The set was removed while this reference to it was held, so using it must fail.
  EXPECT_FAILURE_CODE(set.get("SetName"), codes::fail);
}

// The collections count, find and enumerate alike and fail alike, each by its own kind of name.
TEST_F(ObjectModelTest, CollectionsCountFindAndFailAlike) {
  Variant sheet = backgroundSheet(templateDoc);
  Variant sets =
      sheet.get(ids::sheet::DrawingObjects).get(ids::DefaultMember, 1).get(ids::drawingObject::AttributeSets);
  // The templates carry no attribute sets, so one set with one attribute is added to give the last
  // two rows of the table something to count.
  Variant set = sets.call("Add", "S");
  set.call("Add", "A", ids::attributeType::Text);
  struct Case {
    const char* what;
    Variant collection;
    std::int32_t count;
    const char* nameMember;  // nullptr: the elements have no names, Item takes positions only
    std::string firstName;
  };
  // Names and counts come from templateDraft, apart from the documents row, which counts the two
  // drafts opened in SetUp. "All sheets" joins both sections and therefore has 2 where the
  // background section has 1.
  const Case cases[] = {
      {"documents", app.get(ids::application::Documents), 2, "FullName", templatePath},
      {"all sheets", templateDoc.get(ids::draft::Sheets), 2, "Name", "Sheet1"},
      {"section sheets", backgroundSheets(templateDoc), 1, "Name", "A3"},
      {"layers", sheet.get(ids::sheet::Layers), 2, "Name", "Default"},
      {"blocks", templateDoc.get(ids::draft::Blocks), 1, "Name", "Logo"},
      {"property sets", templateDoc.get(ids::draft::Properties), 2, "Name", "SummaryInformation"},
      {"properties", templateDoc.get(ids::draft::Properties).get(ids::DefaultMember, "Custom"), 2, "Name",
       "Title"},
      {"drawing objects", sheet.get(ids::sheet::DrawingObjects), 5, nullptr, ""},
      {"attribute sets", sets, 1, "SetName", "S"},
      {"attributes", set, 1, "Name", "A"},
  };
  // Turns a call into one text, the code followed by the description, so a single comparison
  // checks both. A call that does not fail gives "none", which matches no expected text.
  auto failure = [](const std::function<void()>& call) {
    try {
      call();
    } catch (const solidedge::Failure& failure) {
      return std::to_string(failure.code()) + " " + failure.description();
    }
    return std::string("none");
  };
  const std::string badIndex = std::to_string(codes::badIndex) + " ";
  const std::string typeMismatch = std::to_string(codes::typeMismatch) + " Type mismatch";
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    const Variant& collection = test.collection;
    EXPECT_EQ(collection.get("Count").asInt(), test.count);
    // Enumeration must yield as many elements as Count reports.
    EXPECT_EQ(collection.items().size(), static_cast<std::size_t>(test.count));
    if (test.nameMember) {
      EXPECT_EQ(collection.get(ids::DefaultMember, 1).get(test.nameMember).asText(), test.firstName);
      EXPECT_EQ(collection.get("Item", test.firstName).get(test.nameMember).asText(), test.firstName);
      EXPECT_EQ(failure([&] { collection.get("Item", "Nope"); }), badIndex + "No item named \"Nope\"");
    } else {
      // Without names to search, a text is the wrong kind of argument, so the code is typeMismatch
      // and not badIndex.
      EXPECT_EQ(failure([&] { collection.get("Item", "Nope"); }), typeMismatch);
    }
    const std::string items = " (the collection has " + std::to_string(test.count) + " items)";
    // Positions run from 1 to the count, so 0 and count + 1 are the nearest wrong ones. For the
    // layers the second message reads "Invalid index 3 (the collection has 2 items)".
    EXPECT_EQ(failure([&] { collection.get("Item", 0); }), badIndex + "Invalid index 0" + items);
    EXPECT_EQ(failure([&] { collection.get("Item", test.count + 1); }),
              badIndex + "Invalid index " + std::to_string(test.count + 1) + items);
    // An object is neither a position nor a name, whichever collection is asked.
    EXPECT_EQ(failure([&] { collection.get("Item", app); }), typeMismatch);
  }
  // Remove has its own message, which names the kind of element that was not found.
  EXPECT_EQ(failure([&] { sets.call("Remove", "X"); }), badIndex + "No attribute set \"X\"");
  EXPECT_EQ(failure([&] { set.call("Remove", "X"); }), badIndex + "No attribute \"X\"");
}

TEST_F(ObjectModelTest, SeekWriteAccessWritesItsAnswerByReference) {
  // Starts empty, so the answer can only come from the call writing through the reference.
  Variant granted;
  draftDoc.call("SeekWriteAccess", solidedge::byRef(granted));
  EXPECT_TRUE(granted.asBool());
  EXPECT_FALSE(draftDoc.get("ReadOnly").asBool());
}

// Bad calls fail with a code and description, never crash.
TEST_F(ObjectModelTest, BadCallsFail) {
  Variant backgrounds = backgroundSheets(draftDoc);
  Variant documents = app.get(ids::application::Documents);
  struct Case {
    const char* what;
    std::function<void()> call;
    std::int32_t code;
  };
  const Case cases[] = {
      {"unknown member", [&] { app.get("NoSuchMember"); }, codes::memberNotFound},
      {"unknown dispatch id", [&] { draftDoc.get(9999); }, codes::memberNotFound},
      {"put on a read-only member", [&] { app.put(ids::application::Version, "1"); }, codes::memberNotFound},
      {"position 0", [&] { backgrounds.get(ids::DefaultMember, 0); }, codes::badIndex},
      {"position past the end", [&] { backgrounds.get(ids::DefaultMember, 2); }, codes::badIndex},
      {"missing name", [&] { backgrounds.get(ids::DefaultMember, "Nope"); }, codes::badIndex},
      {"section 6", [&] { draftDoc.get(ids::draft::Sections).get(ids::DefaultMember, 6); }, codes::badIndex},
      {"missing property set",
       [&] { draftDoc.get(ids::draft::Properties).get(ids::DefaultMember, "Project"); }, codes::badIndex},
      {"missing argument", [&] { documents.call(ids::documents::Open); }, codes::badParamCount},
      {"extra argument", [&] { documents.get(ids::documents::Count, 1); }, codes::badParamCount},
      {"unknown named argument", [&] { documents.call(ids::documents::Open, solidedge::named("Path", "x")); },
       codes::paramNotFound},
      {"text for a number",
       [&] {
         backgrounds.get(ids::DefaultMember, 1)
             .get(ids::sheet::SheetSetup)
             .put(ids::sheetSetup::FormNumber, "wide");
       },
       codes::typeMismatch},
      {"object for a text", [&] { documents.call(ids::documents::Open, app); }, codes::typeMismatch},
      {"attribute type",
       [&] {
         backgrounds.get(ids::DefaultMember, 1)
             .get(ids::sheet::DrawingObjects)
             .get(ids::DefaultMember, 1)
             .get(ids::drawingObject::AttributeSets)
             .call("Add", "S")
             .call("Add", "A", 3);
       },
       codes::invalidArg},
      {"missing file", [&] { open((folder() / "missing.dft").string()); }, codes::fileNotFound},
      {"missing property id",
       [&] {
         draftDoc.get(ids::draft::Properties)
             .get(ids::DefaultMember, "Custom")
             .call("PropertyByID", ids::propertyId::Template);
       },
       codes::badIndex},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_FAILURE_CODE(test.call(), test.code);
  }
}

TEST_F(ObjectModelTest, InjectedFaultsFireAfterSkippedCallsAndAreJournaled) {
  // The rule names the member by its id as text, lets one matching call pass and then fails one.
  // Of the three Activate calls below, the second fails and the third works again.
  instance->failOn(
      {"Sheet", std::to_string(ids::sheet::Activate), 1, 1, solidedge::Failure(codes::fail, "refused")});
  Variant sheet = draftDoc.get(ids::draft::ActiveSheet);
  sheet.call(ids::sheet::Activate);
  EXPECT_FAILURE_CODE(sheet.call(ids::sheet::Activate), codes::fail);
  sheet.call(ids::sheet::Activate);
  // The last entry belongs to the third Activate, so the failed one is second from the end.
  const edgesim::JournalEntry& failed = instance->journal()[instance->journal().size() - 2];
  EXPECT_EQ(failed.object, "Sheet");
  EXPECT_EQ(failed.operation, "call");
  EXPECT_EQ(failed.outcome, "failed " + std::to_string(codes::fail));

  // Nothing is skipped this time, so the first call fails. The rule says "AddAll" and the call
  // "addall", so member names match without regard to case.
  instance->failOn({"", "AddAll", 0, -1, solidedge::Failure(codes::accessDenied, "no")});
  EXPECT_FAILURE_CODE(app.get(ids::application::ActiveWindow).get("SelectSet").call("addall"),
                      codes::accessDenied);
}

// A rule names a member by a name or a number, and fires however the call names it.
TEST_F(ObjectModelTest, AFaultRuleFiresWhetherTheCallGivesTheNameOrTheNumber) {
  const Variant sheet = draftDoc.get(ids::draft::ActiveSheet);
  const std::vector<std::string> rules{std::to_string(ids::sheet::Activate.id), "activate"};
  const std::vector<solidedge::Member> calls{ids::sheet::Activate.id, "Activate", ids::sheet::Activate};
  for (const std::string& rule : rules) {
    for (const solidedge::Member& call : calls) {
      SCOPED_TRACE(rule + " called as " + call.toString());
      instance->clearFaults();
      instance->failOn({"Sheet", rule, 0, 1, solidedge::Failure(codes::fail, "refused")});
      EXPECT_FAILURE_CODE(sheet.call(call), codes::fail);
      sheet.call(call);
    }
  }
}

TEST_F(ObjectModelTest, QuitEndsTheApplication) {
  // Fetched before Quit, so the checks below cover references of three kinds: application,
  // collection and document.
  Variant documents = app.get(ids::application::Documents);
  app.call(ids::application::Quit);
  // The instance object itself lives on after Quit and can still be asked directly, while the
  // references fail.
  EXPECT_TRUE(instance->hasQuit());
  EXPECT_FAILURE_CODE(app.get(ids::application::Version), codes::serverUnavailable);
  EXPECT_FAILURE_CODE(documents.get(ids::documents::Count), codes::serverUnavailable);
  EXPECT_FAILURE_CODE(draftDoc.get("FullName"), codes::serverUnavailable);
}

TEST_F(ObjectModelTest, ApplicationFlagsAndVersion) {
  EXPECT_EQ(app.get(ids::application::Version).asText(), "224.00.00.000");
  // Set through the automation interface and read back on the instance, which shows that the
  // members change its real state. WindowState is read both ways.
  app.put(ids::application::DisplayAlerts, false);
  app.put(ids::application::Interactive, false);
  app.put("Visible", false);
  app.put(ids::application::WindowState, 2);
  app.call(ids::application::DoIdle);
  EXPECT_FALSE(instance->displayAlerts());
  EXPECT_FALSE(instance->interactive());
  EXPECT_FALSE(instance->visible());
  EXPECT_EQ(instance->windowState(), 2);
  EXPECT_EQ(app.get("WindowState").asInt(), 2);
}

TEST(InstanceVersionTest, VersionTextIsSetPerInstance) {
  // Options is filled by position here, so a change to the order of its fields must be followed in
  // this line. The instance is built without the fixture, because the fixture sets nothing but the
  // clipboard.
  edgesim::Instance instance(edgesim::Options{"15.00.00.000", 0, nullptr, {}});
  EXPECT_EQ(Variant(instance.application()).get(ids::application::Version).asText(), "15.00.00.000");
  EXPECT_EQ(Variant(instance.application()).get(ids::application::WindowState).asInt(), 0);
}

}  // namespace

namespace {

// One object of each kind on one background sheet; a drawing-view sheet in its own section.
constexpr const char* kindsDraft = R"({
  "edgesim": 2, "type": 2, "units": "mm", "properties": [],
  "sections": {
    "working": [{"name": "W", "background": "B", "form": 31, "width": 0.42, "height": 0.297,
                 "layers": [{"name": "L", "show": true}], "objects": []}],
    "background": [{"name": "B", "form": 31, "width": 0.42, "height": 0.297,
      "layers": [{"name": "L", "show": true}, {"name": "Off", "show": false}],
      "objects": [
        {"kind": "TextBox", "text": "t", "visible": true, "layer": "L"},
        {"kind": "Line2d", "visible": true, "layer": "L"},
        {"kind": "Circle2d", "visible": true, "layer": "L"},
        {"kind": "Dimension", "visible": true, "layer": "L"},
        {"kind": "Balloon", "text": "1", "visible": true, "layer": "L"},
        {"kind": "DrawingView", "name": "V", "visible": false, "layer": "L"},
        {"kind": "DVLine2d", "name": "DL"},
        {"kind": "DVCircle2d", "name": "DC"},
        {"kind": "BlockOccurrence", "name": "Logo:1", "layer": "Off"}
      ]}],
    "drawingView": [{"name": "V-Blatt", "form": -2, "width": 0.1, "height": 0.1, "layers": [], "objects": []}]
  }
})";

class ObjectKindsTest : public EdgeSimFixture {
 protected:
  void SetUp() override {
    EdgeSimFixture::SetUp();
    document = open(write("Kinds.dft", kindsDraft));
  }
  Variant document;
};

// Each kind has its own members: block occurrences and drawing-view lines have neither text nor flag, and a
// member a kind lacks fails as an unknown member, by number and by name.
TEST_F(ObjectKindsTest, ObjectsHaveTheMembersOfTheirKind) {
  struct Expected {
    std::int32_t type;
    bool text;
    bool balloonText;
    bool visible;
    bool layer;
    bool attributeSets;
  };
  const Expected expected[] = {
      {ids::objectType::TextBox, true, false, true, true, true},
      {ids::objectType::Line2d, false, false, true, true, true},
      {ids::objectType::Circle2d, false, false, true, true, true},
      {ids::objectType::Dimension, false, false, true, true, true},
      {ids::objectType::Balloon, false, true, true, true, true},
      {ids::objectType::DrawingView, false, false, true, true, true},
      {ids::objectType::DVLine2d, false, false, false, false, true},
      {ids::objectType::DVCircle2d, false, false, false, false, true},
      {ids::objectType::BlockOccurrence, false, false, false, true, false},
  };
  const std::vector<Variant> objects = backgroundSheet(document).get(ids::sheet::DrawingObjects).items();
  ASSERT_EQ(objects.size(), std::size(expected));
  const auto has = [](const std::function<void()>& call) {
    try {
      call();
      return true;
    } catch (const solidedge::Failure& failure) {
      EXPECT_EQ(failure.code(), codes::memberNotFound) << failure.description();
      return false;
    }
  };
  for (std::size_t index = 0; index < objects.size(); ++index) {
    const Variant& object = objects[index];
    const Expected& kind = expected[index];
    SCOPED_TRACE(index);
    EXPECT_EQ(object.get("Type").asInt(), kind.type);
    EXPECT_EQ(has([&] { object.get(ids::drawingObject::Text); }), kind.text);
    EXPECT_EQ(has([&] { object.put("Text", "x"); }), kind.text);
    EXPECT_EQ(has([&] { object.get("BalloonText"); }), kind.balloonText);
    EXPECT_EQ(has([&] { object.get(ids::drawingObject::Visible); }), kind.visible);
    EXPECT_EQ(has([&] { object.put(ids::drawingObject::Visible, true); }), kind.visible);
    EXPECT_EQ(has([&] { object.get("Layer"); }), kind.layer);
    EXPECT_EQ(has([&] { object.get(ids::drawingObject::AttributeSets); }), kind.attributeSets);
    EXPECT_EQ(has([&] { object.get(ids::drawingObject::IsAttributeSetPresent, "S"); }), kind.attributeSets);
  }
}

// Select-all takes what is visible on shown layers; objects of kinds without flag or layer are always taken.
TEST_F(ObjectKindsTest, SelectAllTakesObjectsWithoutFlagOrLayer) {
  backgroundSheet(document).call(ids::sheet::Activate);
  Variant selection = app.get(ids::application::ActiveWindow).get("SelectSet");
  selection.call("AddAll");
  // All but the hidden drawing view and the block occurrence on the hidden layer.
  EXPECT_EQ(selection.get("Count").asInt(), 7);
}

// Five sections in the order of their types; the draft's own sheets are the working and background ones.
TEST_F(ObjectKindsTest, SectionsOfEveryKindWithTheirTypes) {
  Variant sections = document.get(ids::draft::Sections);
  EXPECT_EQ(sections.get("Count").asInt(), 5);
  std::vector<std::int32_t> types;
  for (const Variant& section : sections.items())
    types.push_back(section.get("Type").asInt());
  EXPECT_EQ(types, (std::vector<std::int32_t>{ids::sectionType::Working, ids::sectionType::Background,
                                              ids::sectionType::DrawingView, ids::sectionType::Model2d,
                                              ids::sectionType::BlockView}));
  EXPECT_EQ(sections.get(ids::sections::BackgroundSection).get("Type").asInt(), ids::sectionType::Background);
  EXPECT_EQ(sections.get(ids::sections::WorkingSection).get("Type").asInt(), ids::sectionType::Working);
  Variant viewSheet =
      sections.get(ids::DefaultMember, 3).get(ids::section::Sheets).get(ids::DefaultMember, 1);
  EXPECT_EQ(viewSheet.get("SectionType").asInt(), ids::sectionType::DrawingView);
  EXPECT_FAILURE_CODE(viewSheet.call(ids::sheet::Activate), codes::fail);
  EXPECT_EQ(backgroundSheet(document).get("SectionType").asInt(), ids::sectionType::Background);
  EXPECT_EQ(document.get(ids::draft::Sheets).get("Count").asInt(), 2);
  EXPECT_FAILURE_CODE(
      document.get(ids::draft::Sheets).call(ids::sheets::AddSheet, "X", ids::sectionType::BlockView),
      codes::invalidArg);
}

}  // namespace

// Open and Close take their documented optional arguments; Close(true, Filename) saves into that file.
TEST_F(ObjectModelTest, OpenAndCloseTakeTheirOptionalArguments) {
  Variant documents = app.get(ids::application::Documents);
  const std::string other = write("Other.dft", drafts::oldDraft);
  const std::int32_t noWindow = 8;
  Variant opened = documents.call(ids::documents::Open, other, noWindow, "", false, 0, false);
  EXPECT_EQ(opened.get("FullName").asText(), other);
  opened.call("Close", false);
  opened = documents.call(ids::documents::Open, solidedge::named("Filename", other),
                          solidedge::named("DocRelationAutoServer", noWindow));
  opened.get(ids::draft::Properties)
      .get(ids::DefaultMember, "Custom")
      .call(ids::propertySet::Add, "Title", "new");
  const std::string copy = (folder() / "Copy.dft").string();
  opened.call("Close", true, copy, false);
  EXPECT_EQ(read(other), drafts::oldDraft);
  EXPECT_NE(read(copy).find("\"new\""), std::string::npos);
  EXPECT_FAILURE_CODE(documents.call(ids::documents::Open, other, noWindow, "", false, 0, false, 1),
                      codes::badParamCount);
}
