#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>

#include "Drafts.h"
#include "EdgeSimFixture.h"
#include "edgesim/DraftFile.h"
#include "edgesim/model/SheetSizes.h"
#include "platform/Factory.h"
#include "solidedge/automation/ObjectModelIds.h"

using solidedge::Variant;
namespace codes = solidedge::codes;
namespace ids = solidedge::ids;

namespace {

// The example of the file format, as EdgeSim writes it.
constexpr const char* canonicalDraft = R"({
  "edgesim": 2,
  "type": 2,
  "units": "mm",
  "properties": [
    {
      "name": "SummaryInformation",
      "properties": [
        {
          "name": "Template",
          "id": 7,
          "value": "Normal.dft"
        }
      ]
    },
    {
      "name": "Custom",
      "properties": [
        {
          "name": "A",
          "value": "1"
        },
        {
          "name": "B",
          "value": 2
        }
      ]
    }
  ],
  "blocks": [
    "Logo"
  ],
  "sections": {
    "working": [
      {
        "name": "Sheet1",
        "background": "A3-Rahmen",
        "form": 31,
        "width": 0.42,
        "height": 0.297,
        "layers": [
          {
            "name": "Default",
            "show": true
          }
        ],
        "objects": []
      }
    ],
    "background": [
      {
        "name": "A3-Rahmen",
        "form": 31,
        "width": 0.42,
        "height": 0.297,
        "layers": [
          {
            "name": "Default",
            "show": true
          },
          {
            "name": "Hidden",
            "show": false
          }
        ],
        "objects": [
          {
            "kind": "TextBox",
            "text": "%{Title}",
            "visible": true,
            "layer": "Default",
            "geometry": [
              0.3,
              0.01
            ],
            "attributeSets": [
              {
                "name": "S",
                "attributes": [
                  {
                    "name": "A",
                    "type": 8,
                    "value": "x"
                  }
                ]
              }
            ]
          },
          {
            "kind": "BlockOccurrence",
            "name": "Logo:1",
            "layer": "Hidden",
            "geometry": []
          },
          {
            "kind": "DVLine2d",
            "name": "DVLine2d_1",
            "geometry": [
              0.0,
              0.1,
              0.2,
              0.1
            ]
          },
          {
            "kind": "Balloon",
            "text": "1",
            "visible": false,
            "layer": "Default",
            "geometry": []
          }
        ]
      }
    ]
  },
  "activeSheet": "Sheet1"
}
)";

class DraftFileTest : public EdgeSimFixture {};

TEST_F(DraftFileTest, SavingWritesTheFormatStablyAndKeepsTheMode) {
  std::string path = write("Draft.dft", canonicalDraft);
  ::chmod(path.c_str(), 0640);
  open(path);
  instance->saveDocument("");
  EXPECT_EQ(read(path), canonicalDraft);
  if (platform::folderSeparator() == '/') {  // modes where the platform has them
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
  }

  app.get(ids::application::ActiveDocument)
      .get(ids::draft::Properties)
      .get(ids::DefaultMember, "Custom")
      .call(ids::propertySet::Add, "A", "changed");
  app.get(ids::application::ActiveDocument).call("Save");
  instance->closeDocument("");
  open(path);
  EXPECT_EQ(app.get(ids::application::ActiveDocument)
                .get(ids::draft::Properties)
                .get(ids::DefaultMember, "Custom")
                .get(ids::DefaultMember, "A")
                .get(ids::property::Value)
                .asText(),
            "changed");
  EXPECT_EQ(filesInFolder(), 1u);
}

// What a caller may store, EdgeSim must be able to read back after saving; what it cannot write it refuses.
TEST_F(DraftFileTest, SavedValuesOpenAgain) {
  std::string path = write("Draft.dft", drafts::oldDraft);
  Variant custom = open(path).get(ids::draft::Properties).get(ids::DefaultMember, "Custom");
  custom.call(ids::propertySet::Add, "Empty", Variant());
  custom.get(ids::DefaultMember, "Title").put(ids::property::Value, Variant());
  const double infinite = std::numeric_limits<double>::infinity();
  EXPECT_FAILURE_CODE(custom.call(ids::propertySet::Add, "Huge", infinite), codes::invalidArg);
  EXPECT_FAILURE_CODE(custom.get(ids::DefaultMember, "Title").put(ids::property::Value, std::nan("")),
                      codes::invalidArg);
  Variant setup =
      app.get(ids::application::ActiveDocument).get(ids::draft::ActiveSheet).get(ids::sheet::SheetSetup);
  EXPECT_FAILURE_CODE(setup.put(ids::sheetSetup::Width, infinite), codes::invalidArg);
  EXPECT_FAILURE_CODE(setup.put(ids::sheetSetup::Height, std::nan("")), codes::invalidArg);
  app.get(ids::application::ActiveDocument).call("Save");
  instance->closeDocument("");

  custom = open(path).get(ids::draft::Properties).get(ids::DefaultMember, "Custom");
  EXPECT_TRUE(custom.get(ids::DefaultMember, "Empty").get(ids::property::Value).isEmpty());
  EXPECT_TRUE(custom.get(ids::DefaultMember, "Title").get(ids::property::Value).isEmpty());
  EXPECT_EQ(app.get(ids::application::ActiveDocument)
                .get(ids::draft::ActiveSheet)
                .get(ids::sheet::SheetSetup)
                .get(ids::sheetSetup::Width)
                .asDouble(),
            0.42);
}

TEST_F(DraftFileTest, FailureBeforeTheRenameLeavesTheOldFileIntact) {
  edgesim::Options options;
  options.beforeReplace = [](const std::string&) { throw solidedge::Failure(codes::fail, "disk gone"); };
  edgesim::Instance failing(options);
  std::string path = write("Draft.dft", drafts::oldDraft);
  Variant document =
      Variant(failing.application()).get(ids::application::Documents).call(ids::documents::Open, path);
  document.get(ids::draft::Properties)
      .get(ids::DefaultMember, "Custom")
      .call(ids::propertySet::Add, "Title", "new");
  EXPECT_FAILURE_CODE(document.call("Save"), codes::fail);
  EXPECT_EQ(read(path), drafts::oldDraft);
  EXPECT_EQ(filesInFolder(), 1u);  // the temporary file is gone
}

TEST_F(DraftFileTest, SaveThroughALinkChangesTheLinkedFileAndKeepsTheLink) {
  std::string target = write("Draft.dft", drafts::oldDraft);
  ::chmod(target.c_str(), 0640);
  std::string link = (folder() / "Link.dft").string();
  std::error_code linkError;
  std::filesystem::create_symlink("Draft.dft", link, linkError);
  if (linkError) GTEST_SKIP() << "links cannot be made here (Wine)";
  open(link)
      .get(ids::draft::Properties)
      .get(ids::DefaultMember, "Custom")
      .call(ids::propertySet::Add, "Title", "new");
  app.get(ids::application::ActiveDocument).call("Save");

  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_NE(read(target).find("\"new\""), std::string::npos);
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(filesInFolder(), 2u);
}

TEST_F(DraftFileTest, ReadOnlyFileRefusesSaveEvenForRoot) {
  std::string path = write("Draft.dft", drafts::oldDraft);
  ::chmod(path.c_str(), 0444);
  Variant document = open(path);
  EXPECT_TRUE(document.get("ReadOnly").asBool());
  Variant granted = true;
  document.call("SeekWriteAccess", solidedge::byRef(granted));
  EXPECT_FALSE(granted.asBool());
  EXPECT_FAILURE_CODE(document.call("Save"), codes::accessDenied);
  EXPECT_FAILURE_CODE(document.call("Close", true), codes::accessDenied);
  EXPECT_EQ(read(path), drafts::oldDraft);
  EXPECT_EQ(app.get(ids::application::Documents).get(ids::documents::Count).asInt(),
            1);  // a close that could not save leaves it open
}

TEST_F(DraftFileTest, FilesThatAreNoEdgeSimDraftsFailToOpenAndStayUntouched) {
  struct Case {
    const char* what;
    std::string content;
    const char* said;
  };
  std::string valid = drafts::oldDraft;
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = valid;
    return text.replace(text.find(from), from.size(), to);
  };
  // The valid draft in the first version of the format, with one change.
  auto versionOne = [&](const std::string& from, const std::string& to) {
    std::string text = replaced("\"edgesim\": 2", "\"edgesim\": 1");
    for (std::size_t at = text.find("\"TextBox\""); at != std::string::npos; at = text.find("\"TextBox\""))
      text.replace(at, 9, "\"text\"");
    return text.replace(text.find(from), from.size(), to);
  };
  const Case cases[] = {
      {"empty", "", "not valid JSON"},
      {"not JSON", "PK\x03\x04 binary draft", "not valid JSON"},
      {"JSON of another kind", R"({"name": "x"})", "\"edgesim\""},
      {"unknown format version", replaced("\"edgesim\": 2", "\"edgesim\": 3"), "version"},
      {"unknown type", replaced("\"type\": 2", "\"type\": 5"), "type"},
      {"type beyond the codes", replaced("\"type\": 2", "\"type\": 14"), "type"},
      {"form beyond the paper sizes", replaced("\"form\": 31", "\"form\": 48"), "paper-size"},
      {"unknown object kind", replaced("\"kind\": \"TextBox\"", "\"kind\": \"text\""), "kind"},
      {"a member the kind lacks",
       replaced("{\"kind\": \"TextBox\", \"text\": \"old frame\"",
                "{\"kind\": \"Line2d\", \"text\": \"old frame\""),
       "no text"},
      {"a layer for a kind without",
       replaced("{\"kind\": \"TextBox\", \"text\": \"old frame\", \"visible\": true,",
                "{\"kind\": \"DVLine2d\","),
       "no layer"},
      {"version 1 object of an unknown kind",
       versionOne("\"text\", \"text\": \"old frame\"", "\"circle\", \"text\": \"old frame\""),
       "unknown object kind \"circle\" (format version 1)"},
      {"version 1 line with a text",
       versionOne("\"text\", \"text\": \"old frame\"", "\"line\", \"text\": \"old frame\""),
       "a line has no text"},
      {"missing background", replaced("\"background\": \"A3-old\"", "\"background\": \"A4\""), "A4"},
      {"duplicate sheet name", replaced("\"name\": \"Page1\"", "\"name\": \"A3-old\""), "twice"},
      {"unknown layer", replaced("\"layer\": \"Frame\"", "\"layer\": \"Nope\""), "layer"},
      {"form as text", replaced("\"form\": 31", "\"form\": \"31\""), "form"},
      {"number beyond double", replaced("\"form\": 31", "\"form\": 1e999"), "not valid JSON"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    std::string path = write("Broken.dft", test.content);
    try {
      open(path);
      ADD_FAILURE() << "opened";
    } catch (const solidedge::Failure& failure) {
      EXPECT_NE(failure.description().find("is not an EdgeSim file"), std::string::npos)
          << failure.description();
      EXPECT_NE(failure.description().find(test.said), std::string::npos) << failure.description();
    }
    EXPECT_EQ(read(path), test.content);
    EXPECT_EQ(app.get(ids::application::Documents).get(ids::documents::Count).asInt(), 0);
  }
}

TEST_F(DraftFileTest, ShowPrintsTheDraftStably) {
  std::string path = write("Draft.dft", canonicalDraft);
  EXPECT_EQ(edgesim::showFile(path),
            "EdgeSim file " + path +
                "\n"
                "type 2 (draft), units mm\n"
                "active sheet \"Sheet1\"\n"
                "working section: 1 sheet(s)\n"
                "  sheet \"Sheet1\": form 31, 420.000 x 297.000 mm, background \"A3-Rahmen\"\n"
                "    layer \"Default\" shown\n"
                "background section: 1 sheet(s)\n"
                "  sheet \"A3-Rahmen\": form 31, 420.000 x 297.000 mm\n"
                "    layer \"Default\" shown\n"
                "    layer \"Hidden\" hidden\n"
                "    object 1: TextBox \"%{Title}\", visible, layer \"Default\"\n"
                "      attribute set \"S\"\n"
                "        attribute \"A\" (type 8) = \"x\"\n"
                "    object 2: BlockOccurrence named \"Logo:1\", layer \"Hidden\"\n"
                "    object 3: DVLine2d named \"DVLine2d_1\"\n"
                "    object 4: Balloon \"1\", hidden, layer \"Default\"\n"
                "blocks: 1\n"
                "  block \"Logo\"\n"
                "property sets: 2\n"
                "  property set \"SummaryInformation\"\n"
                "    property \"Template\" (id 7) = \"Normal.dft\"\n"
                "  property set \"Custom\"\n"
                "    property \"A\" = \"1\"\n"
                "    property \"B\" = 2\n");
  EXPECT_FAILURE_CODE(edgesim::showFile((folder() / "none.dft").string()), codes::fileNotFound);
}

// The size was printed into a fixed buffer and cut off.
TEST_F(DraftFileTest, ShowPrintsAHugeSheetSizeWhole) {
  std::string draft = drafts::oldDraft;
  const std::string width = "\"width\": 0.42";
  // Only the first width changes, the one of the working sheet "Page1", whose line is examined
  // below.
  draft.replace(draft.find(width), width.size(), "\"width\": 1e100");
  std::string shown = edgesim::showFile(write("Draft.dft", draft));
  const std::string before = "\"Page1\": form 31, ";
  const std::size_t start = shown.find(before) + before.size();
  const std::size_t end = shown.find(" x 297.000 mm", start);
  ASSERT_NE(end, std::string::npos) << shown;
  // 1e100 m is 1e103 mm, which has 104 digits before the point; with ".000" the printed width is
  // 108 characters long.
  EXPECT_EQ(shown.substr(start, end - start).size(), 104 + std::string(".000").size()) << shown;
}

TEST_F(DraftFileTest, ShowKeepsEveryTextOnItsLine) {
  std::string draft = drafts::oldDraft;
  draft.replace(draft.find("old frame"), 9, R"(a\"b\\c\nd\re\tf\u0001g)");
  std::string shown = edgesim::showFile(write("Draft.dft", draft));
  EXPECT_NE(
      shown.find("    object 1: TextBox \"a\\\"b\\\\c\\nd\\re\\tf\\x01g\", visible, layer \"Default\"\n"),
      std::string::npos)
      << shown;
}

}  // namespace

namespace {

// A draft of the first version of the format: form numbers 4 to 9 for the ISO sizes, texts and lines.
constexpr const char* versionOneDraft = R"({
  "edgesim": 1, "type": 2, "units": "mm", "properties": [],
  "sections": {
    "working": [],
    "background": [
      {"name": "A4", "form": 4, "width": 0.21, "height": 0.297, "layers": [{"name": "L", "show": true}],
       "objects": [{"kind": "text", "text": "%{Title}", "visible": false, "layer": "L", "geometry": [0.1, 0.1]},
                   {"kind": "line", "text": "", "visible": true, "layer": "L", "geometry": [0, 0, 0.2, 0]}]},
      {"name": "A4q", "form": 5, "width": 0.297, "height": 0.21, "layers": [], "objects": []},
      {"name": "A3", "form": 6, "width": 0.42, "height": 0.297, "layers": [], "objects": []},
      {"name": "A2", "form": 7, "width": 0.594, "height": 0.42, "layers": [], "objects": []},
      {"name": "A1", "form": 8, "width": 0.841, "height": 0.594, "layers": [], "objects": []},
      {"name": "A0", "form": 9, "width": 1.189, "height": 0.841, "layers": [], "objects": []},
      {"name": "Eigen", "form": 3, "width": 0.25, "height": 0.15, "layers": [], "objects": []},
      {"name": "Frei", "form": -2, "width": 0.5, "height": 0.25, "layers": [], "objects": []}
    ]
  }
})";

// Old drafts on disk open with the same meaning, and are saved in the current version.
TEST_F(DraftFileTest, DraftsOfTheFirstVersionOpenWithTheirSizesAndObjectsAndAreSavedInTheCurrentOne) {
  const std::string path = write("Old.dft", versionOneDraft);
  const auto draft = edgesim::loadDraft(path);
  std::vector<std::int32_t> forms;
  for (const auto& sheet : draft->background)
    forms.push_back(sheet->form);
  EXPECT_EQ(forms, (std::vector<std::int32_t>{28, 29, 31, 33, 35, 37, 3, -2}));
  for (const auto& sheet : draft->background) {
    if (const auto standard = edgesim::standardSheetSize(sheet->form)) {
      EXPECT_DOUBLE_EQ(standard->width, sheet->width) << sheet->name;
      EXPECT_DOUBLE_EQ(standard->height, sheet->height) << sheet->name;
    }
  }
  const auto& objects = draft->background.front()->objects;
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]->kind, edgesim::ObjectKind::TextBox);
  EXPECT_EQ(objects[0]->text, "%{Title}");
  EXPECT_FALSE(objects[0]->visible);
  EXPECT_EQ(objects[1]->kind, edgesim::ObjectKind::Line2d);

  open(path);
  instance->saveDocument("");
  const std::string saved = read(path);
  EXPECT_NE(saved.find("\"edgesim\": 2"), std::string::npos);
  EXPECT_EQ(saved.find("\"form\": 4,"), std::string::npos);
  EXPECT_EQ(edgesim::loadDraft(path)->background.front()->objects[1]->kind, edgesim::ObjectKind::Line2d);
}

}  // namespace
