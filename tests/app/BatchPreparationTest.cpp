#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "WindowFixture.h"
#include "platform/Factory.h"
#include "platform/Unicode.h"
#include "run/RunGlobals.h"

using sorvane_tests::native;

namespace {

using platform::MessageIcon;

// Batch runs that end before Solid Edge is reached: the sheet-name map and the folder list.
class BatchPreparation : public WindowFixture {
 protected:
  void SetUp() override {
    start();
    useTemplate(draftJson({{"A3"}}));
    window().setValue("chkForm", 0);
  }
  // The log lines after the template line and before the end line.
  std::vector<std::string> runLines() {
    // Cuts the log to the part that depends on the test's input. The template line is found by its
    // full text, so a log without it gives an empty result. The last line is dropped unseen;
    // endLine() is there to check it.
    auto lines = logLines();
    const auto first = std::find(lines.begin(), lines.end(), nls("modMain.logUseTempl", {templateFile}));
    if (first == lines.end() || lines.size() < 2) return {};
    return {first + 1, lines.end() - 1};
  }
  std::string endLine() { return nls("modMain.endLogMsg", {date(), time()}); }
};

TEST_F(BatchPreparation, SheetNameEntriesBecomeMapRowsWithOneLogLineEach) {
  // Sixteen lines make eleven rows, since the five comment lines give none, even with blanks
  // before the sign. A third part is dropped, so "A|B|C" gives A and B. A backslash and asterisk
  // start a remark after a blank: "E \* remark" becomes "E", but "G\* stays" is kept whole.
  writeIni(
      "[Sheetnames]\n"
      "A3-Rahmen | Rahmen A3\n"
      "B\n"
      "B2|\n"
      "C|-\n"
      "|Stempel\n"
      "|\n"
      "  |  \n"
      "A|B|C\n"
      "D|E \\* remark\n"
      "F|G\\* stays\n"
      "; comment\n"
      "  # comment\n"
      "* comment\n"
      "/ comment|Rahmen A3\n"
      "  //A3|B\n"
      "-\n"
      "[Folder]\n");
  window().click("cmdAuto");

  // A new name of "-" is stored as empty, so row C looks like B2 in the map and differs only in
  // the log. A lone "-" is an ordinary old name. Rejected rows stay in the map with both names
  // empty.
  const SheetNameMap expectedRows = {{"A3-Rahmen", "Rahmen A3"},
                                     {"B", ""},
                                     {"B2", ""},
                                     {"C", ""},
                                     {"", "Stempel"},
                                     {"", ""},
                                     {"", ""},
                                     {"A", "B"},
                                     {"D", "E"},
                                     {"F", "G\\* stays"},
                                     {"-", ""}};
  const auto& rows = form->sheetNameMap();
  ASSERT_EQ(rows.size(), expectedRows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].oldName, expectedRows[i].oldName) << i;
    EXPECT_EQ(rows[i].newName, expectedRows[i].newName) << i;
  }
  // Rejected rows are logged ahead of the others and numbered from 1: "|" is row 6, the bar
  // between blanks row 7. The path heading comes even with an empty [Folder] section, but no path
  // follows it.
  const std::vector<std::string> expectedLines = {
      nls("modMain.invalidEntry", {"6", "|"}),
      nls("modMain.invalidEntry", {"7", "|"}),
      nls("modMain.replSheet", {"A3-Rahmen", "Rahmen A3"}),
      nls("modMain.leaveSheet", {"B"}),
      nls("modMain.leaveSheet", {"B2"}),
      nls("modMain.noDelSupp", {"C"}),
      nls("modMain.insertSheet", {"Stempel"}),
      nls("modMain.replSheet", {"A", "B"}),
      nls("modMain.replSheet", {"D", "E"}),
      nls("modMain.replSheet", {"F", "G\\* stays"}),
      nls("modMain.leaveSheet", {"-"}),
      "",
      "",
      " ",
      "modMain.logPathes",
  };
  EXPECT_EQ(runLines(), expectedLines);
}

// The entry A|B must leave no trace: no replSheet line, and a map that holds just one empty row.
TEST_F(BatchPreparation, MatchingByFormNumberDoesNotReadTheMap) {
  writeIni("[Sheetnames]\nA|B\n[Folder]\n");
  window().setValue("chkForm", 1);
  window().click("cmdAuto");
  ASSERT_EQ(form->sheetNameMap().size(), 1u);
  EXPECT_TRUE(form->sheetNameMap()[0].empty());
  EXPECT_EQ(runLines(), (std::vector<std::string>{"", "", " ", "modMain.logPathes"}));
}

// The reader's error is the only line between template and end, so the run stops before the folder
// part, whose blank lines would otherwise show.
TEST_F(BatchPreparation, UnreadableSheetNamesGoToTheLogAndEndTheRun) {
  profile->failingSection = "Sheetnames";
  window().click("cmdAuto");
  EXPECT_TRUE(window().messages().empty());
  EXPECT_EQ(messageLine(), "End of Run");
  EXPECT_EQ(runLines(), std::vector<std::string>{"Permission denied"});
  EXPECT_EQ(window().progressValue("PBar1"), 0);
}

// The map is read before the folders, so its replSheet line is already logged when the section
// fails. The path heading is not reached, and bAutoRun must be false again after this early end
// too.
TEST_F(BatchPreparation, UnreadableFolderSectionShowsTheReadersErrorInABox) {
  writeIni("[Sheetnames]\nA|B\n");
  profile->failingSection = "Folder";
  window().click("cmdAuto");
  ASSERT_EQ(window().messages().size(), 1u);
  EXPECT_EQ(window().messages()[0].request.text, "Permission denied");
  EXPECT_EQ(window().messages()[0].request.icon, MessageIcon::Information);
  EXPECT_EQ(messageLine(), "End of Run");
  EXPECT_EQ(runLines(), (std::vector<std::string>{nls("modMain.replSheet", {"A", "B"}), "", ""}));
  EXPECT_FALSE(globals::bAutoRun);
}

TEST_F(BatchPreparation, MalformedConfigurationFileGivesAnEmptyMapAndNoFolders) {
  static const char garbage[] = "\xff\xfe garbage\n=\n[[[\n\0\x01\n";
  // The length is passed because the bytes hold a null in the middle, where a string built from
  // the pointer alone would end. The 1 taken off is the null that closes the literal.
  writeFile(configFolder + native("/Sorvane.ini"), std::string(garbage, sizeof garbage - 1));
  window().click("cmdAuto");
  ASSERT_EQ(window().messages().size(), 1u);
  EXPECT_EQ(window().messages()[0].request.text, nls("modMain.Empty", {"[Folder]"}));
  EXPECT_EQ(form->sheetNameMap().size(), 1u);
  EXPECT_EQ(messageLine(), "End of Run");
}

TEST_F(BatchPreparation, FolderEntriesAreCheckedAndLogged) {
  const std::string a = makeFolder("drawings/A");
  const std::string b = makeFolder("drawings/A/B");
  makeFolder("drawings/A/B/C");
  const std::string upper = makeFolder("drawings/Upper");
  writeFile(a + native("/one.dft"), draftJson({{"A3"}}));
  writeIni("[Folder]\n" + a + native("/*\n") + b + "\n" + root + native("/missing\n") + a + "\n" + a + "\n" +
           upper + "\n" + root + native("/drawings/upper\n") + upper + " \\* only this folder\n");
  // Cancel ends the run after the document list is built and before an application is started, so
  // both can be checked.
  window().queueAnswer(platform::MessageAnswer::Cancel);
  window().click("cmdAuto");

  const std::vector<std::string> expected = {
      "",
      "",
      nls("modMain.dupPath", {b}),
      nls("modMain.noPath", {root + native("/missing")}),
      nls("modMain.dupPath", {a}),
      // Where letter case tells folders apart, there is no folder "upper"; elsewhere it is "Upper" again.
      nls(platform::pathsIgnoreCase() ? "modMain.dupPath" : "modMain.noPath",
          {root + native("/drawings/upper")}),
      nls("modMain.dupPath", {upper}),
      " ",
      "modMain.logPathes",
      nls("modMain.procPath", {a + native("/")}),
      nls("modMain.procPath", {b}),
      nls("modMain.procPath", {b + native("/C")}),
      nls("modMain.procPath", {a}),
      nls("modMain.procPath", {upper}),
  };
  EXPECT_EQ(runLines(), expected);
  ASSERT_EQ(window().messages().size(), 1u);
  const auto& confirmation = window().messages()[0].request;
  EXPECT_EQ(confirmation.text, nls("modMain.warnExch", {"\r\n"}));
  EXPECT_EQ(confirmation.icon, MessageIcon::Exclamation);
  EXPECT_EQ(confirmation.buttons, platform::MessageButtons::OkCancel);
  EXPECT_EQ(confirmation.defaultButton, platform::MessageAnswer::Ok);
  EXPECT_EQ(messageLine(), "End of Run");
  EXPECT_EQ(form->documentList(),
            std::vector<std::string>{a + native("/one.dft")});  // found twice, listed once
  EXPECT_EQ(host->startCount(), 0);
}

TEST_F(BatchPreparation, DraftsAreTakenByExtensionWithLetterCaseOfTheName) {
  const std::string a = makeFolder("drawings");
  for (const char* name : {"Plan.DFT", "plan.dft", "plan.dft.bak", "Teil.par"})
    writeFile(a + native("/") + name, "{}");
  writeIni("[Folder]\n" + a + "\n");
  window().queueAnswer(platform::MessageAnswer::Cancel);
  window().click("cmdAuto");
  auto documents = form->documentList();
  std::sort(documents.begin(), documents.end());
  if (platform::pathsIgnoreCase()) {
    // One draft under two spellings (only a case-sensitive file system below can hold both).
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_TRUE(platform::equalsIgnoringCase(documents[0], a + native("/plan.dft")));
  } else {
    EXPECT_EQ(documents, (std::vector<std::string>{a + native("/Plan.DFT"), a + native("/plan.dft")}));
  }
}

// A folder without drafts gives the same message as a section without usable folders, and gives it
// before the confirmation would be asked.
TEST_F(BatchPreparation, NoDraftInTheFoldersEndsWithEmpty) {
  const std::string a = makeFolder("drawings");
  writeIni("[Folder]\n" + a + "\n");
  window().click("cmdAuto");
  ASSERT_EQ(window().messages().size(), 1u);
  EXPECT_EQ(window().messages()[0].request.text, nls("modMain.Empty", {"[Folder]"}));
  EXPECT_TRUE(form->documentList().empty());
  EXPECT_EQ(logLines().back(), endLine());
}

}  // namespace
