/*
 * Checks how drafts travel between disk and a running instance: what a save writes, what an open
 * refuses, and what showFile prints. Most tests write a draft into the fixture's folder, change it
 * through the automation interface, save and close it, and then look at the file or open it again.
 * Closing matters in that path, because opening a document that is still open only activates it
 * and would not read the disk. The failure tests also compare the file's bytes and count the
 * folder's entries, so partial writes and leftover files show up.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>

#include "Drafts.h"
#include "EdgeSimFixture.h"
#include "platform/Factory.h"

using solidedge::Variant;
namespace codes = solidedge::codes;

namespace {

// The example of the file format, as EdgeSim writes it.
constexpr const char* canonicalDraft = R"({
  "edgesim": 1,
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
            "kind": "text",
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
  // The text already has the form a save writes, so opening and saving it without a change must
  // give back the same bytes.
  std::string path = write("Draft.dft", canonicalDraft);
  ::chmod(path.c_str(), 0640);
  open(path);
  instance->saveDocument("");
  EXPECT_EQ(read(path), canonicalDraft);
  // The mask 07777 drops the file type bits from st_mode: a regular file with 0100640 compares as
  // 0640.
  if (platform::folderSeparator() == '/') {  // modes where the platform has them
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
  }

  // "A" exists with the value "1", so this overwrites it. The close and reopen below make the
  // later check read the value from disk and not from memory.
  app.get(2).get(52).get(0, "Custom").call(8, "A", "changed");
  app.get(2).call("Save");
  instance->closeDocument("");
  open(path);
  EXPECT_EQ(app.get(2).get(52).get(0, "Custom").get(0, "A").get(2).asText(), "changed");
  // One entry means that two saves left nothing beside the draft.
  EXPECT_EQ(filesInFolder(), 1u);
}

// What a caller may store, EdgeSim must be able to read back after saving; what it cannot write it refuses.
TEST_F(DraftFileTest, SavedValuesOpenAgain) {
  std::string path = write("Draft.dft", drafts::oldDraft);
  Variant custom = open(path).get(52).get(0, "Custom");
  custom.call(8, "Empty", Variant());
  custom.get(0, "Title").put(2, Variant());
  // JSON has no number for infinity or NaN, so these values must be refused when they are stored;
  // a later save could not write them.
  const double infinite = std::numeric_limits<double>::infinity();
  EXPECT_FAILURE_CODE(custom.call(8, "Huge", infinite), codes::invalidArg);
  EXPECT_FAILURE_CODE(custom.get(0, "Title").put(2, std::nan("")), codes::invalidArg);
  Variant setup = app.get(2).get(4198).get(123);
  EXPECT_FAILURE_CODE(setup.put(13, infinite), codes::invalidArg);
  EXPECT_FAILURE_CODE(setup.put(11, std::nan("")), codes::invalidArg);
  app.get(2).call("Save");
  instance->closeDocument("");

  // The refused values must have left no trace: the empty ones put before them are still there,
  // and the setup value is still the 0.42 of the draft.
  custom = open(path).get(52).get(0, "Custom");
  EXPECT_TRUE(custom.get(0, "Empty").get(2).isEmpty());
  EXPECT_TRUE(custom.get(0, "Title").get(2).isEmpty());
  EXPECT_EQ(app.get(2).get(4198).get(123).get(13).asDouble(), 0.42);
}

TEST_F(DraftFileTest, FailureBeforeTheRenameLeavesTheOldFileIntact) {
  edgesim::Options options;
  // The hook throws at the last moment before the new content would take the draft's place, which
  // stands in for a disk error during a save.
  options.beforeReplace = [](const std::string&) { throw solidedge::Failure(codes::fail, "disk gone"); };
  edgesim::Instance failing(options);
  std::string path = write("Draft.dft", drafts::oldDraft);
  // The fixture's open() would use the fixture's own instance, so the document is opened through
  // the failing one here.
  Variant document = Variant(failing.application()).get(21).call(6, path);
  document.get(52).get(0, "Custom").call(8, "Title", "new");
  EXPECT_FAILURE_CODE(document.call("Save"), codes::fail);
  // A save would also lay out this compact text anew, so equal bytes prove that the draft was not
  // rewritten.
  EXPECT_EQ(read(path), drafts::oldDraft);
  EXPECT_EQ(filesInFolder(), 1u);  // the temporary file is gone
}

TEST_F(DraftFileTest, SaveThroughALinkChangesTheLinkedFileAndKeepsTheLink) {
  std::string target = write("Draft.dft", drafts::oldDraft);
  ::chmod(target.c_str(), 0640);
  std::string link = (folder() / "Link.dft").string();
  std::error_code linkError;
  // The link's target is relative and resolves against the folder that holds the link.
  std::filesystem::create_symlink("Draft.dft", link, linkError);
  if (linkError) GTEST_SKIP() << "links cannot be made here (Wine)";
  open(link).get(52).get(0, "Custom").call(8, "Title", "new");
  app.get(2).call("Save");

  // Renaming a new file onto the link's own path would replace the link by a regular file and
  // leave the target old. Both the link and the target are therefore checked.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_NE(read(target).find("\"new\""), std::string::npos);
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  // The draft and the link are the two entries; a temporary file would be a third.
  EXPECT_EQ(filesInFolder(), 2u);
}

// Root may write to a file with mode 0444, so a failing write cannot be what refuses the save when
// the tests run as root. The refusal has to come from the mode itself.
TEST_F(DraftFileTest, ReadOnlyFileRefusesSaveEvenForRoot) {
  std::string path = write("Draft.dft", drafts::oldDraft);
  ::chmod(path.c_str(), 0444);
  Variant document = open(path);
  EXPECT_TRUE(document.get("ReadOnly").asBool());
  // Starts as true, so a false afterwards must have been written by the call.
  Variant granted = true;
  document.call("SeekWriteAccess", solidedge::byRef(granted));
  EXPECT_FALSE(granted.asBool());
  EXPECT_FAILURE_CODE(document.call("Save"), codes::accessDenied);
  EXPECT_FAILURE_CODE(document.call("Close", true), codes::accessDenied);
  EXPECT_EQ(read(path), drafts::oldDraft);
  EXPECT_EQ(app.get(21).get(3).asInt(), 1);  // a close that could not save leaves it open
}

TEST_F(DraftFileTest, FilesThatAreNoEdgeSimDraftsFailToOpenAndStayUntouched) {
  struct Case {
    const char* what;
    std::string content;
    const char* said;
  };
  std::string valid = drafts::oldDraft;
  // Swaps the first occurrence only, in a fresh copy of the valid draft. The searched text must
  // occur in oldDraft, spaces included, because replace() throws std::out_of_range when find()
  // returns npos.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = valid;
    return text.replace(text.find(from), from.size(), to);
  };
  // Each broken draft differs from the valid one in a single place, and the third column is a
  // piece of the message that must name the trouble. The duplicate name is shared by a working and
  // a background sheet, so names must differ across sections too. 1e999 is well-formed JSON but
  // above the largest double, about 1.8e308, and counts as invalid JSON.
  const Case cases[] = {
      {"empty", "", "not valid JSON"},
      {"not JSON", "PK\x03\x04 binary draft", "not valid JSON"},
      {"JSON of another kind", R"({"name": "x"})", "\"edgesim\""},
      {"unknown format version", replaced("\"edgesim\": 1", "\"edgesim\": 2"), "version"},
      {"unknown type", replaced("\"type\": 2", "\"type\": 5"), "type"},
      {"missing background", replaced("\"background\": \"A3-old\"", "\"background\": \"A4\""), "A4"},
      {"duplicate sheet name", replaced("\"name\": \"Page1\"", "\"name\": \"A3-old\""), "twice"},
      {"unknown layer", replaced("\"layer\": \"Frame\"", "\"layer\": \"Nope\""), "layer"},
      {"form as text", replaced("\"form\": 31", "\"form\": \"31\""), "form"},
      {"number beyond double", replaced("\"form\": 31", "\"form\": 1e999"), "not valid JSON"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    std::string path = write("Broken.dft", test.content);
    // Caught by hand because the description is checked here, not only the code.
    try {
      open(path);
      ADD_FAILURE() << "opened";
    } catch (const solidedge::Failure& failure) {
      EXPECT_NE(failure.description().find("is not an EdgeSim file"), std::string::npos)
          << failure.description();
      EXPECT_NE(failure.description().find(test.said), std::string::npos) << failure.description();
    }
    EXPECT_EQ(read(path), test.content);
    // A refused file must not stay behind as a document; the next case uses the same path again.
    EXPECT_EQ(app.get(21).get(3).asInt(), 0);
  }
}

TEST_F(DraftFileTest, ShowPrintsTheDraftStably) {
  std::string path = write("Draft.dft", canonicalDraft);
  // Sizes are stored in metres and printed in millimetres with three decimals, so 0.42 becomes
  // 420.000. Text values are quoted and numbers are not, which tells "1" from 2. An id appears
  // only on the property that has one, and objects count from 1.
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
                "    object 1: text \"%{Title}\", visible, layer \"Default\"\n"
                "      attribute set \"S\"\n"
                "        attribute \"A\" (type 8) = \"x\"\n"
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
  // The raw string holds JSON escapes, so the loaded text contains a real quote, backslash, line
  // feed, carriage return, tab and the character 1. Printing has to escape them again, the last
  // one as \x01, or the object would spread over several lines.
  draft.replace(draft.find("old frame"), 9, R"(a\"b\\c\nd\re\tf\u0001g)");
  std::string shown = edgesim::showFile(write("Draft.dft", draft));
  EXPECT_NE(shown.find("    object 1: text \"a\\\"b\\\\c\\nd\\re\\tf\\x01g\", visible, layer \"Default\"\n"),
            std::string::npos)
      << shown;
}

}  // namespace
