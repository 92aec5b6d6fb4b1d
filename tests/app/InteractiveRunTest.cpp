#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "WindowFixture.h"
#include "edgesim/Instance.h"
#include "platform/Factory.h"
#include "run/RunGlobals.h"
#include "solidedge/automation/ObjectModelIds.h"

using sorvane_tests::native;

namespace {

using platform::MessageAnswer;
using platform::MessageIcon;

// cmdStart against EdgeSim in process, with a template and one user draft.
class InteractiveRun : public WindowFixture {
 protected:
  void SetUp() override { draftFile = startWithTemplateAndDraft(); }
  void openDraft() { edgeSim->openDocument(draftFile); }
  std::string header(const char* mode) { return header(mode, templateFile); }
  // Builds the expected log head with the same "|" between lines that joinedLog() uses, so the two
  // can be compared as one string. The separate template text serves runs whose folder was typed
  // in another spelling.
  std::string header(const char* mode, const std::string& templateText) {
    return std::string(30, '=') + "|" + nls("modMain.logHead", {date(), time()}) + "|" + mode + "|" +
           nls("modMain.logUseTempl", {templateText});
  }
  // The log from its header line on, joined by "|".
  std::string joinedLog() {
    std::string joined;
    // The separator is left out while the result is still empty, so the blank line at the start of
    // the log vanishes and the text begins with the row of "=" signs. A blank line further down
    // would show as "||".
    for (const auto& line : logLines())
      joined += (joined.empty() ? "" : "|") + line;
    return joined;
  }
  std::string endLine() { return nls("modMain.endLogMsg", {date(), time()}); }
  // The run changes the draft in memory only, so it has to be saved before its file can show the
  // result. A check that the run itself saved nothing must come before this call.
  std::string savedDraft() {
    edgeSim->saveDocument(draftFile);
    return edgesim::showFile(draftFile);
  }

  std::string draftFile;
};

TEST_F(InteractiveRun, ExchangesTheActiveDraftAndLeavesItOpenUnsaved) {
  openDraft();
  const std::string before = edgesim::showFile(draftFile);
  window().queueAnswer(MessageAnswer::Ok);
  window().click("cmdStart");

  EXPECT_EQ(messageLine(), "modMain.endMsg");
  ASSERT_FALSE(window().messages().empty());
  const auto& confirmation = window().messages()[0].request;
  EXPECT_EQ(confirmation.text, nls("modMain.warnExch", {"\r\n"}));
  EXPECT_EQ(confirmation.icon, MessageIcon::Exclamation);
  EXPECT_EQ(confirmation.defaultButton, MessageAnswer::Cancel);
  EXPECT_EQ(window().text("lblProc"), "Sheets processed");
  EXPECT_EQ(window().progressValue("PBar1"), 0);
  EXPECT_EQ(window().text("maxSheet"), "1");

  // Must stay ahead of savedDraft(), which writes the changed draft over the file compared here.
  EXPECT_EQ(edgesim::showFile(draftFile), before);                           // not saved by the run
  EXPECT_EQ(edgeSim->documentNames(), std::vector<std::string>{draftFile});  // the template is closed
  EXPECT_EQ(edgeSim->activeDocumentName(), draftFile);
  const std::string after = savedDraft();
  EXPECT_NE(after.find("new frame"), std::string::npos) << after;
  EXPECT_EQ(after.find("old frame"), std::string::npos) << after;
  EXPECT_FALSE(edgeSim->hasQuit());  // attached, so it keeps running
  EXPECT_EQ(globals::objDraft, nullptr);
  EXPECT_EQ(globals::objSolidEdge, nullptr);
  EXPECT_TRUE(form->documentList().empty());
  EXPECT_EQ(logLines().back(), endLine());
}

// The window's controls during a run, call by call: the progress counts the draft's background sheets.
TEST_F(InteractiveRun, TheWindowFollowsTheRunSheetBySheet) {
  writeFile(draftFile, draftJson({{"A3", 31, "old frame"}, {"A4", 30}}));
  openDraft();
  const std::size_t before = window().calls().size();
  window().queueAnswer(MessageAnswer::Ok);
  window().click("cmdStart");
  const std::vector<std::string> calls(window().calls().begin() + before, window().calls().end());
  const std::vector<std::string> expected = {"setText lblProc=Sheets processed",
                                             "setVisible frmErr=0",
                                             "setVisible frmErr=0",
                                             "setText minSheet=0",
                                             "setText maxSheet=0",
                                             "showMessage " + nls("modMain.warnExch", {"\r\n"}) + " -> Ok",
                                             "setVisible frmErr=0",
                                             "setProgressMinimum PBar1=0",
                                             "setProgressValue PBar1=0",
                                             "setProgressMaximum PBar1=2",
                                             "setText maxSheet=2",
                                             "setProgressValue PBar1=1",
                                             "setText minSheet=1",
                                             "setProgressValue PBar1=2",
                                             "setText minSheet=2",
                                             "setText frmErr=modMain.endMsg",
                                             "setVisible frmErr=1",
                                             "setProgressValue PBar1=0"};
  EXPECT_EQ(calls, expected);
  EXPECT_GE(window().pendingEventRuns(), 2);
}

TEST_F(InteractiveRun, TemplateAlreadyOpenIsUsedAndClosedAtTheEnd) {
  // Opened before the draft, so that the draft is the active document; with the template active
  // the run would stop with ActEqTemplate. The run closes the template although it was open
  // beforehand.
  edgeSim->openDocument(templateFile);
  openDraft();
  window().queueAnswer(MessageAnswer::Ok);
  window().click("cmdStart");
  EXPECT_EQ(messageLine(), "modMain.endMsg");
  EXPECT_EQ(edgeSim->documentNames(), std::vector<std::string>{draftFile});
  EXPECT_NE(savedDraft().find("new frame"), std::string::npos);
}

TEST_F(InteractiveRun, SolidEdgeStateChecksStopTheRunOnTheMessageLine) {
  const std::string part = root + native("/Teil.par");
  std::string partJson = draftJson({{"A3"}});
  partJson.replace(partJson.find(R"("type": 2)"), 9, R"("type": 1)");
  writeFile(part, partJson);
  // The template typed as a folder reached through a link, or spelled with "//", "/./" or "..". Wine
  // cannot make links, so there the link row is left out.
  std::error_code linkError;
  std::filesystem::create_directory_symlink(templateFolder, root + native("/link"), linkError);
  struct Case {
    std::vector<std::string> open;
    std::string folderBox;
    std::string message;
  };
  std::vector<Case> cases = {
      {{}, templateFolder, "clsSed.noDocOpen"},
      {{part}, templateFolder, "clsSed.noDraft"},
      {{templateFile}, templateFolder, "modMain.ActEqTemplate"},
      {{templateFile}, templateFolder + native("//"), "modMain.ActEqTemplate"},
      {{templateFile}, templateFolder + native("/./"), "modMain.ActEqTemplate"},
      {{templateFile}, templateFolder + native("/../templates"), "modMain.ActEqTemplate"},
  };
  if (!linkError) cases.push_back({{templateFile}, root + native("/link"), "modMain.ActEqTemplate"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folderBox);
    for (const auto& name : edgeSim->documentNames())
      edgeSim->closeDocument(name);
    for (const auto& path : c.open)
      edgeSim->openDocument(path);
    window().setText("frmPath", c.folderBox);
    std::filesystem::remove(logPath());
    window().click("cmdStart");
    EXPECT_EQ(messageLine(), c.message);
    EXPECT_TRUE(window().messages().empty()) << c.message;  // no confirmation asked
    EXPECT_EQ(joinedLog(), header("modMain.logUseForm", globals::sVorlagenDatei) + "|" + endLine());
    EXPECT_EQ(globals::objDraft, nullptr);
  }
}

TEST_F(InteractiveRun, SolidEdgeThatFailsDuringTheChecksEndsTheRunWithItsFailure) {
  openDraft();
  const struct {
    const char* object;
    std::string member;
  } faults[] = {{"Application", std::to_string(solidedge::ids::application::ActiveDocumentType)},
                {"Document", "FullName"}};
  for (const auto& fault : faults) {
    edgeSim->clearFaults();
    edgeSim->failOn({fault.object, fault.member, 0, -1, {solidedge::codes::fail, "Not answering"}});
    std::filesystem::remove(logPath());
    window().click("cmdStart");
    const std::string failure =
        nls("modMain.RunErr", {"Solid Edge", std::to_string(solidedge::codes::fail), "Not answering"});
    EXPECT_EQ(messageLine(), failure) << fault.member;
    EXPECT_TRUE(window().messages().empty()) << "no confirmation asked";
    EXPECT_EQ(joinedLog(), header("modMain.logUseForm") + "|" + failure + "|" + endLine()) << fault.member;
    EXPECT_EQ(globals::objDraft, nullptr);
  }
}

// The failure is in the log; the message line does not say that the exchange ended.
TEST_F(InteractiveRun, ADraftThatFailsEndsTheRunWithoutTheEndMessage) {
  openDraft();
  edgeSim->failOn({"Sheet",
                   std::to_string(solidedge::ids::sheet::Activate),
                   2,
                   -1,
                   {solidedge::codes::fail, "Sheet refused"}});
  window().queueAnswer(MessageAnswer::Ok);
  window().click("cmdStart");
  EXPECT_FALSE(window().visible("frmErr")) << messageLine();
  const auto lines = logLines();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& line) {
                           return line.rfind("clsSed.methodFail ersetzeHintergrundblaetter(): ", 0) == 0;
                         }),
            lines.end());
  EXPECT_TRUE(edgeSim->documentNames().empty()) << "the failed draft is closed unsaved, the template too";
}

// A file whose name differs from the template's in letter case only is another file on POSIX: the run
// goes on to the confirmation.
TEST_F(InteractiveRun, ADraftNamedLikeTheTemplateInOtherLetterCaseIsNoTemplate) {
  if (platform::pathsIgnoreCase()) GTEST_SKIP() << "both spellings name the template's file here";
  const std::string otherCase = templateFolder + native("/VORLAGE.dft");
  writeFile(otherCase, draftJson({{"A3"}}));
  edgeSim->openDocument(otherCase);
  window().click("cmdStart");  // the default button is Cancel
  EXPECT_FALSE(window().visible("frmErr"));
  ASSERT_EQ(window().messages().size(), 1u);
  EXPECT_EQ(window().messages()[0].request.text, nls("modMain.warnExch", {"\r\n"}));
}

TEST_F(InteractiveRun, ExchangeObjectThatCannotConnectShowsItsError) {
  // The new host is set before start(), which passes it on. As EdgeSim is still listed as running,
  // the run gets as far as connecting, and fails there.
  host = std::make_shared<edgesim::InProcessHost>();  // the census still lists EdgeSim
  start();
  useTemplate(draftJson({{"A3"}}));
  window().click("cmdStart");
  ASSERT_EQ(window().messages().size(), 1u);
  const auto& shown = window().messages()[0].request;
  EXPECT_EQ(shown.text.rfind("Error during init of clsSolidEdgeDraft: ", 0), 0u) << shown.text;
  // A text longer than the prefix shows that a reason follows it. The wording of the reason is
  // left open.
  EXPECT_GT(shown.text.size(), std::string("Error during init of clsSolidEdgeDraft: ").size());
  EXPECT_EQ(shown.icon, MessageIcon::Information);
  EXPECT_EQ(joinedLog(), header("modMain.logUseForm") + "|" + endLine());
  EXPECT_EQ(host->startCount(), 0);
}

// The map is read and logged before the confirmation, so its line is in the log even though the
// run is then cancelled. Cancelling is no error: frmErr stays hidden.
TEST_F(InteractiveRun, CancelledConfirmationLeavesTheDraftAlone) {
  openDraft();
  window().setValue("chkForm", 0);
  writeIni("[Sheetnames]\nA3|A3\n");
  window().click("cmdStart");  // the default button is Cancel
  EXPECT_FALSE(window().visible("frmErr"));
  EXPECT_EQ(joinedLog(),
            header("modMain.logUseName") + "|" + nls("modMain.replSheet", {"A3", "A3"}) + "|" + endLine());
  EXPECT_EQ(savedDraft().find("new frame"), std::string::npos);
}

// The same failure goes to the log in a batch run; here it is shown in a box and the log has only
// its head and end line.
TEST_F(InteractiveRun, UnreadableSheetNamesAreShownInABox) {
  openDraft();
  window().setValue("chkForm", 0);
  profile->failingSection = "Sheetnames";
  window().click("cmdStart");
  ASSERT_EQ(window().messages().size(), 1u);
  EXPECT_EQ(window().messages()[0].request.text, "Permission denied");
  EXPECT_EQ(joinedLog(), header("modMain.logUseName") + "|" + endLine());
}

// The template has sheet D only. Row A|B therefore loses its new name and is logged with
// lognoNewSheet, while C|D stays as it is. The map is logged as read before this check, so A|B
// still appears there with its replSheet line.
TEST_F(InteractiveRun, MapIsCheckedAgainstTheTemplatesSheets) {
  useTemplate(draftJson({{"D", 31, "new frame"}}));
  openDraft();
  window().setValue("chkForm", 0);
  window().setValue("chkCpyCust", 1);
  writeIni("[Sheetnames]\nA|B\nC|D\n");
  window().queueAnswer(MessageAnswer::Ok);
  window().click("cmdStart");

  const auto lines = logLines();
  const std::vector<std::string> expectedStart = {"",
                                                  std::string(30, '='),
                                                  nls("modMain.logHead", {date(), time()}),
                                                  "modMain.logUseName",
                                                  nls("modMain.logUseTempl", {templateFile}),
                                                  nls("modMain.replSheet", {"A", "B"}),
                                                  nls("modMain.replSheet", {"C", "D"}),
                                                  "modMain.copyCustom",
                                                  "modMain.skipCustom",
                                                  "",
                                                  "",
                                                  nls("modMain.lognoNewSheet", {"B"}),
                                                  nls("modMain.logNewSheet", {"D"}),
                                                  "",
                                                  ""};
  ASSERT_GE(lines.size(), expectedStart.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expectedStart.size()), expectedStart);
  EXPECT_EQ(lines.back(), endLine());
  ASSERT_EQ(form->sheetNameMap().size(), 2u);
  EXPECT_EQ(form->sheetNameMap()[0].oldName, "A");
  EXPECT_EQ(form->sheetNameMap()[0].newName, "");
  EXPECT_EQ(form->sheetNameMap()[1].newName, "D");
}

TEST_F(InteractiveRun, NoNewNameInTheTemplateEndsBeforeAnyDocument) {
  openDraft();
  window().setValue("chkForm", 0);
  // Two ways to have nothing to exchange: a new name that the template lacks, and a section
  // without entries. Both end with the same message, on the message line and in the log just above
  // the end line.
  for (const char* section : {"[Sheetnames]\nA3|Fehlt\n", "[Sheetnames]\n"}) {
    writeIni(section);
    std::filesystem::remove(logPath());
    window().queueAnswer(MessageAnswer::Ok);
    window().click("cmdStart");
    EXPECT_EQ(messageLine(), "modMain.noSheetsMatch") << section;
    const auto lines = logLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "modMain.noSheetsMatch");
    EXPECT_EQ(edgeSim->documentNames(), std::vector<std::string>{draftFile});
  }
  EXPECT_EQ(savedDraft().find("new frame"), std::string::npos);
}

TEST_F(InteractiveRun, MapWithoutNewNamesDoesNotAskTheTemplate) {
  openDraft();
  window().setValue("chkForm", 0);
  writeIni("[Sheetnames]\nA3\n");
  edgeSim->failOn({"Section",
                   std::to_string(solidedge::ids::section::Sheets),
                   0,
                   -1,
                   {solidedge::codes::fail, "Sheets broken"}});
  window().queueAnswer(MessageAnswer::Ok);
  window().click("cmdStart");
  EXPECT_EQ(messageLine(), "modMain.noSheetsMatch");
  const auto lines = logLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "modMain.noSheetsMatch");
  EXPECT_EQ(edgeSim->documentNames(), std::vector<std::string>{draftFile});
}

TEST_F(InteractiveRun, DuplicateFormNumbersAskWhetherToGoOn) {
  // Sheets A and B share form number 4, which the draft's sheet has too. The log names the later
  // sheet first, hence 4, B, A.
  useTemplate(draftJson({{"A", 4, "new frame"}, {"B", 4}, {"C", 0}, {"D", 0}}));
  writeFile(draftFile, draftJson({{"A3", 4, "old frame"}}));
  openDraft();
  // No has to come first. The Yes pass exchanges the frame and savedDraft() writes it to disk,
  // after which "new frame" would be found whatever the answer.
  for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
    std::filesystem::remove(logPath());
    // The window keeps the boxes of both passes. Counted from here, the first new one is the
    // confirmation and the second the question.
    const std::size_t shownBefore = window().messages().size();
    window().queueAnswer(MessageAnswer::Ok);
    window().queueAnswer(answer);
    window().click("cmdStart");
    const auto lines = logLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), nls("modMain.DupForms", {"4", "B", "A"})), 1);
    ASSERT_GE(window().messages().size(), shownBefore + 2);
    const auto& question = window().messages()[shownBefore + 1].request;
    EXPECT_EQ(question.text, "modmain.DupFormsTerm");
    EXPECT_EQ(question.icon, MessageIcon::None);
    EXPECT_EQ(question.buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(question.defaultButton, MessageAnswer::No);
    EXPECT_EQ(edgeSim->documentNames(), std::vector<std::string>{draftFile});  // template closed either way
    const bool exchanged = savedDraft().find("new frame") != std::string::npos;
    EXPECT_EQ(exchanged, answer == MessageAnswer::Yes);
    EXPECT_EQ(messageLine(), answer == MessageAnswer::Yes ? "modMain.endMsg" : "");
  }
}

TEST_F(InteractiveRun, UnexpectedFailureIsLoggedAndTheTemplateClosed) {
  openDraft();
  edgeSim->failOn({"Section",
                   std::to_string(solidedge::ids::section::Sheets),
                   0,
                   -1,
                   {solidedge::codes::fail, "Sheets broken"}});
  window().setValue("chkForm", 0);
  writeIni("[Sheetnames]\nA3|A3\n");
  window().queueAnswer(MessageAnswer::Ok);
  window().click("cmdStart");
  const auto lines = logLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(
      lines[lines.size() - 2],
      nls("modMain.RunErr", {"clsSolidEdgeDraft", std::to_string(solidedge::codes::fail), "Sheets broken"}));
  EXPECT_FALSE(window().visible("frmErr"));
  EXPECT_EQ(edgeSim->documentNames(), std::vector<std::string>{draftFile});
}

}  // namespace

namespace {

// Fills the empty Custom set of a draft with one property. The searched text must occur exactly so
// in the JSON, spaces included; otherwise find returns npos and replace throws std::out_of_range.
// The value is inserted as it is, so it must not contain quotes or backslashes.
std::string withCustom(std::string json, const std::string& value) {
  const std::string empty = R"({"name": "Custom", "properties": []})";
  json.replace(json.find(empty), empty.size(),
               R"({"name": "Custom", "properties": [{"name": "Firma", "value": ")" + value + R"("}]})");
  return json;
}

TEST_F(InteractiveRun, CustomPropertiesAreCopiedAsTheOptionsSay) {
  useTemplate(withCustom(draftJson({{"A3", 31, "new frame"}}), "Neu GmbH"));
  const struct {
    const char* selected;
    const char* logLine;
    const char* expected;
  } cases[] = {{"optCpyCust(0)", "modMain.replCustom", "Neu GmbH"},
               {"optCpyCust(1)", "modMain.skipCustom", "Alt AG"}};
  for (const auto& c : cases) {
    for (const auto& name : edgeSim->documentNames())
      edgeSim->closeDocument(name);
    // Written anew in each pass, and only after the documents are closed, because savedDraft() has
    // put the previous result into the file.
    writeFile(draftFile, withCustom(draftJson({{"A3", 31, "old frame"}}), "Alt AG"));
    openDraft();
    std::filesystem::remove(logPath());
    window().setValue("chkCpyCust", 1);
    // Both options are set explicitly, so no choice is carried over from the previous pass. The
    // names are compared as std::string, since == on two char pointers would compare addresses.
    window().setValue("optCpyCust(0)", std::string(c.selected) == "optCpyCust(0)" ? 1 : 0);
    window().setValue("optCpyCust(1)", std::string(c.selected) == "optCpyCust(1)" ? 1 : 0);
    window().queueAnswer(MessageAnswer::Ok);
    window().click("cmdStart");
    const auto lines = logLines();
    const auto copy = std::find(lines.begin(), lines.end(), "modMain.copyCustom");
    ASSERT_NE(copy, lines.end()) << c.selected;
    EXPECT_EQ(*(copy + 1), c.logLine);
    const std::string shown = savedDraft();
    EXPECT_NE(shown.find(c.expected), std::string::npos) << c.selected << "\n" << shown;
    // The value that was not expected must be gone as well, so a copy that merely adds the
    // template's property beside the old one fails here.
    const std::string other = std::string(c.expected) == "Alt AG" ? "Neu GmbH" : "Alt AG";
    EXPECT_EQ(shown.find(other), std::string::npos) << c.selected << "\n" << shown;
  }
}

}  // namespace
