#include <gtest/gtest.h>

#include <filesystem>

#include "WindowFixture.h"
#include "run/RunGlobals.h"

using sorvane_tests::native;

namespace {

class RunPreparation : public WindowFixture {
 protected:
  void SetUp() override {
    start();
    writeFile(templateFolder + native("/Vorlage.dft"), draftJson({{"A3"}}));
  }
  // The first four lines of a run's block. date() and time() are read when this is called, so the
  // result matches the log only if the test clock gives the same text as during the run.
  std::vector<std::string> header(const char* mode = "modMain.logUseForm") {
    return {"", std::string(30, '='), nls("modMain.logHead", {date(), time()}), mode};
  }
  std::string endLine() { return nls("modMain.endLogMsg", {date(), time()}); }
};

TEST_F(RunPreparation, FailedTemplateChecksStopBeforeSolidEdgeIsCounted) {
  const std::string file = templateFolder + native("/Vorlage.dft");
  // The first three paths fail as folders: empty, absent, and a file. A name of blanks counts as
  // empty. The last two rows differ only in the closing separator and must name the same file, so
  // no separator is doubled in the message.
  const struct {
    std::string path;
    std::string name;
    std::string message;
    std::string focus;
  } cases[] = {
      {"", "Vorlage.dft", "FormSV.invPath", "frmPath"},
      {root + native("/missing"), "Vorlage.dft", "FormSV.invPath", "frmPath"},
      {file, "Vorlage.dft", "FormSV.invPath", "frmPath"},
      {templateFolder, "", "FormSV.invNorm", "frmNormal"},
      {templateFolder, "   ", "FormSV.invNorm", "frmNormal"},
      {templateFolder, "Fehlt.dft", nls("modMain.noTempl", {templateFolder + native("/Fehlt.dft")}),
       "frmNormal"},
      {templateFolder + native("/"), "Fehlt.dft",
       nls("modMain.noTempl", {templateFolder + native("/Fehlt.dft")}), "frmNormal"},
  };
  for (const char* button : {"cmdStart", "cmdAuto"}) {
    for (const auto& c : cases) {
      // Runs append to the log, so without this the block of the previous case would stay in front
      // of the expected one.
      std::filesystem::remove(logPath());
      window().setText("frmPath", c.path);
      window().setText("frmNormal", c.name);
      // The focus starts elsewhere, so the check below proves that the run moved it to the faulty
      // box.
      window().setFocus("cmdStart");
      window().click(button);
      EXPECT_EQ(messageLine(), c.message) << button << " " << c.path << " " << c.name;
      EXPECT_EQ(window().focused(), c.focus) << c.path << " " << c.name;
      auto expected = header();
      expected.push_back(endLine());
      EXPECT_EQ(logLines(), expected) << c.path << " " << c.name;
      EXPECT_EQ(window().text("frmPath"), c.path);  // the boxes are left as typed
      EXPECT_TRUE(window().messages().empty());
    }
  }
}

TEST_F(RunPreparation, FolderIsTrimmedAndGetsOneClosingSeparator) {
  for (const std::string& typed : {"  " + templateFolder + " ", templateFolder + native("/")}) {
    window().setText("frmPath", typed);
    window().setText("frmNormal", " Vorlage.dft ");
    window().click("cmdStart");  // no Solid Edge runs
    EXPECT_EQ(globals::sVorlagenPfad, templateFolder + native("/"));
    EXPECT_EQ(globals::sVorlagenName, "Vorlage.dft");
    EXPECT_EQ(globals::sVorlagenDatei, templateFolder + native("/Vorlage.dft"));
    EXPECT_EQ(window().text("frmPath"), typed);
  }
}

TEST_F(RunPreparation, SolidEdgeCensusDecidesBothRuns) {
  window().setText("frmPath", templateFolder);
  window().setText("frmNormal", "Vorlage.dft");
  const std::string templateLine = nls("modMain.logUseTempl", {templateFolder + native("/Vorlage.dft")});

  // Interactive, none running: refused, and Solid Edge is not started.
  window().click("cmdStart");
  EXPECT_EQ(messageLine(), "modMain.noSE");
  EXPECT_EQ(host->startCount(), 0);
  auto expected = header();
  // The template line is logged before the census refuses the run, unlike in the failed template
  // checks, where it is absent.
  expected.insert(expected.end(), {templateLine, endLine()});
  EXPECT_EQ(logLines(), expected);

  // Two running: both runs refuse in the preparation.
  listProcesses({"Sorvane_V100", "EdgeSim", "Edge.bin"});
  for (const char* button : {"cmdStart", "cmdAuto"}) {
    std::filesystem::remove(logPath());
    window().click(button);
    EXPECT_EQ(messageLine(), "modMain.multSE") << button;
    EXPECT_EQ(logLines(), expected) << button;
  }
}

TEST_F(RunPreparation, EveryRunAppendsItsOwnBlock) {
  window().setText("frmPath", "");
  window().click("cmdStart");
  // Clearing chkForm changes only the fourth header line, so the second block shows that the mode
  // is read anew for each run.
  window().setValue("chkForm", 0);
  window().click("cmdStart");
  auto expected = header();
  expected.push_back(endLine());
  const auto second = header("modMain.logUseName");
  expected.insert(expected.end(), second.begin(), second.end());
  expected.push_back(endLine());
  EXPECT_EQ(logLines(), expected);
}

TEST_F(RunPreparation, UnopenableLogSuspendsLoggingAndTheRunStillEnds) {
  // A folder where the log file should be: the open fails.
  std::filesystem::create_directory(logPath());
  window().setText("frmPath", "");
  window().click("cmdStart");
  // The run has several lines to write but reports the failed open once.
  ASSERT_EQ(window().messages().size(), 1u);
  EXPECT_EQ(window().messages()[0].request.icon, platform::MessageIcon::Information);
  EXPECT_NE(window().messages()[0].request.text.find("Log suspended"), std::string::npos);
  EXPECT_EQ(messageLine(), "FormSV.invPath");
  EXPECT_EQ(window().progressValue("PBar1"), 0);
}

}  // namespace
