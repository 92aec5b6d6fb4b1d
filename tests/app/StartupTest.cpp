#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "WindowFixture.h"
#include "run/RunGlobals.h"

using sorvane_tests::native;

using platform::MessageIcon;

namespace {

// Has no SetUp of its own: each test calls start() itself, after preparing what the load is to
// find.
class Startup : public WindowFixture {};

TEST_F(Startup, SetsPathsControlTextsAndStaysOnTop) {
  start();
  EXPECT_EQ(globals::sKonfigPfad, applicationFolder + native("/Kavrel_V100"));
  EXPECT_EQ(globals::sIniDatei, applicationFolder + native("/Kavrel_V100/Sorvane.ini"));
  EXPECT_EQ(globals::sLogDatei, tempFolder + native("/Sorvane.log"));
  EXPECT_EQ(window().text("frmVorlagenAuswahl"), "Sorvane  1.0.0");
  EXPECT_EQ(window().text("frmHead"), "FormSV.Title");
  EXPECT_EQ(window().text("Label1"), "FormSV.capPath");
  EXPECT_EQ(window().text("Label2"), "FormSV.capNewNorm");
  EXPECT_EQ(window().text("chkCpyCust"), "FormSV.chkCpyCust");
  EXPECT_EQ(window().text("optCpyCust(0)"), "FormSV.repCust");
  EXPECT_EQ(window().text("optCpyCust(1)"), "FormSV.skipCust");
  EXPECT_EQ(window().text("cmdCancel"), "FormSV.butCancel");
  EXPECT_EQ(window().text("cmdLog"), "FormSV.CapLogfile");
  EXPECT_EQ(window().control("frmPath").toolTip, "FormSV.ttPath");
  EXPECT_EQ(window().control("frmNormal").toolTip, "FormSV.ttNorm");
  EXPECT_EQ(window().control("chkForm").toolTip, "FormSV.ttOpt");
  EXPECT_EQ(window().text("minSheet"), "0");
  EXPECT_EQ(window().text("maxSheet"), "0");
  EXPECT_EQ(window().value("chkCpyCust"), 0);
  EXPECT_EQ(window().value("optCpyCust(0)"), 0);
  EXPECT_EQ(window().value("optCpyCust(1)"), 1);
  EXPECT_FALSE(window().visible("frmErr"));
  EXPECT_EQ(window().stayOnTopCalls(), (std::vector<std::pair<bool, bool>>{{true, true}}));
  EXPECT_TRUE(window().messages().empty());
  EXPECT_TRUE(window().enabled("cmdAuto"));
  EXPECT_FALSE(globals::bIniFehlt);
  EXPECT_FALSE(window().closed());
}

TEST_F(Startup, LanguageArgumentOfFiveCharactersWithUnderscoreSwitchesTheLanguage) {
  writeLanguageFile("NLS/de_DE.txt", {"FormSV.Title"}, "FormSV.Title=Titel deutsch\n");
  // Only the exact form passes: "de-DE" has five characters but no underscore, "deDE" has four,
  // and the blank or slash makes the next two six long. The argument is therefore not trimmed
  // before it is measured.
  const struct {
    const char* commandLine;
    const char* title;
  } cases[] = {
      {"de_DE", "Titel deutsch"}, {"de-DE", "FormSV.Title"},  {"deDE", "FormSV.Title"},
      {"de_DE ", "FormSV.Title"}, {"/de_DE", "FormSV.Title"}, {"", "FormSV.Title"},
      {"fr_FR", "FormSV.Title"},  // no such file: the base texts stay
  };
  for (const auto& c : cases) {
    // The toolkit window is the same in every round. Each load sets the title again, so the German
    // title of the first row must be gone in the second.
    start(c.commandLine);
    EXPECT_EQ(window().text("frmHead"), c.title) << "'" << c.commandLine << "'";
    EXPECT_EQ(globals::sKommandoZeile, c.commandLine);
  }
}

TEST_F(Startup, NoStoredSettingsGiveTheDefaults) {
  start();
  EXPECT_EQ(window().text("frmPath"), "");
  EXPECT_EQ(window().text("frmNormal"), "Normal.dft");
  EXPECT_EQ(window().value("chkForm"), 1);
  EXPECT_EQ(window().text("chkForm"), "FormSV.chkCapNoIni");
}

TEST_F(Startup, StoredSettingsFillTheControlsAndCloseWritesThemBackUntrimmed) {
  // Of the stored values only "0" clears the box. "7" and "abc" are both taken as 1, and closing
  // then writes "1", so an odd stored value is replaced by the one in effect.
  const struct {
    const char* exchangeBy;
    int value;
    const char* caption;
    const char* writtenBack;
  } cases[] = {
      {"0", 0, "FormSV.chkCapIni", "0"},
      {"1", 1, "FormSV.chkCapNoIni", "1"},
      {"7", 1, "FormSV.chkCapNoIni", "1"},
      {"abc", 1, "FormSV.chkCapNoIni", "1"},
  };
  for (const auto& c : cases) {
    // The settings must be stored before start(), since the load fills the boxes from them.
    storeSettings(" /vorlagen ", "Firma.dft ", c.exchangeBy);
    start();
    EXPECT_EQ(window().text("frmPath"), " /vorlagen ");
    EXPECT_EQ(window().text("frmNormal"), "Firma.dft ");
    EXPECT_EQ(window().value("chkForm"), c.value) << c.exchangeBy;
    EXPECT_EQ(window().text("chkForm"), c.caption) << c.exchangeBy;
    // Closing through the button saves too. The blanks around path and name come back unchanged,
    // because trimming belongs to the run and not to the settings.
    window().click("cmdCancel");
    EXPECT_TRUE(window().closed());
    EXPECT_EQ(storedSetting("LastPath"), " /vorlagen ");
    EXPECT_EQ(storedSetting("NormalTemplate"), "Firma.dft ");
    EXPECT_EQ(storedSetting("ExchangeBy"), c.writtenBack) << c.exchangeBy;
  }
}

TEST_F(Startup, CloseSavesWhatTheUserChanged) {
  start();
  window().setText("frmPath", "/neu");
  window().setText("frmNormal", "Neu.dft");
  window().setValue("chkForm", 0);
  // The other way out, closing the window itself, has to save in the same manner as cmdCancel.
  window().userCloses();
  EXPECT_EQ(storedSetting("LastPath"), "/neu");
  EXPECT_EQ(storedSetting("NormalTemplate"), "Neu.dft");
  EXPECT_EQ(storedSetting("ExchangeBy"), "0");
}

TEST_F(Startup, MissingBaseLanguageFileStopsWithoutTouchingTheSettings) {
  // The fixture's constructor has already written this file, so the test has to take it away
  // again.
  std::filesystem::remove(configFolder + native("/Properties.txt"));
  storeSettings("/vorlagen", "Firma.dft", "0");
  start();
  ASSERT_EQ(window().messages().size(), 1u);
  EXPECT_EQ(window().messages()[0].request.icon, MessageIcon::Stop);
  // With the base texts gone there is no key to compare with, so only the presence of a text is
  // checked.
  EXPECT_FALSE(window().messages()[0].request.text.empty());
  EXPECT_TRUE(window().closed());
  // A normal close writes the controls back. After this failed load the stored values must survive
  // the close.
  EXPECT_EQ(storedSetting("LastPath"), "/vorlagen");
  EXPECT_EQ(storedSetting("NormalTemplate"), "Firma.dft");
  EXPECT_EQ(storedSetting("ExchangeBy"), "0");
}

TEST_F(Startup, SecondCopyWarnsAndCloses) {
  // One entry stands for this process and the other for the copy already running; a single entry
  // is the normal case.
  listProcesses({"Sorvane_V100", "Sorvane_V100"});
  writeFile(logPath(), "old run\r\n");
  start();
  ASSERT_EQ(window().messages().size(), 1u);
  EXPECT_EQ(window().messages()[0].request.text, "modMain.Run");
  EXPECT_EQ(window().messages()[0].request.icon, MessageIcon::Exclamation);
  EXPECT_TRUE(window().closed());
  // The guard ends the load before the window is put on top.
  EXPECT_TRUE(window().stayOnTopCalls().empty());
  EXPECT_FALSE(logExists());  // deleted before the guard
}

TEST_F(Startup, SecondCopyLeavesTheLogOfTheRunningCopyAlone) {
  // The open handle plays the running copy in the middle of a run. On POSIX systems an open file
  // can be unlinked and still be written through its handle, so the test later reads by path: had
  // the start removed the log, both lines would be missing there.
  const auto runningCopysLog = platform.services.files->openForAppend(logPath());
  runningCopysLog->write("run under way\r\n");
  listProcesses({"Sorvane_V100", "Sorvane_V100"});
  start();
  ASSERT_EQ(window().messages().size(), 1u);
  EXPECT_EQ(window().messages()[0].request.text, "modMain.Run");
  EXPECT_TRUE(window().closed());
  runningCopysLog->write("next draft\r\n");
  EXPECT_EQ(readFile(logPath()), "run under way\r\nnext draft\r\n");
}

TEST_F(Startup, StartDeletesTheOldLog) {
  writeFile(logPath(), "old run\r\n");
  start();
  EXPECT_FALSE(logExists());
  window().click("cmdLog");
  EXPECT_EQ(messageLine(), "modMain.noLogFile");
}

TEST_F(Startup, MissingConfigurationFileDisablesBatchAndFormChoice) {
  removeIni();
  // "0" differs from the default 1, so the value check below can tell a kept setting from a
  // default.
  storeSettings("", "Normal.dft", "0");
  start();
  ASSERT_EQ(window().messages().size(), 1u);
  EXPECT_EQ(window().messages()[0].request.text,
            nls("modMain.noPath", {configFolder + native("/Sorvane.ini")}));
  EXPECT_EQ(window().messages()[0].request.icon, MessageIcon::Information);
  EXPECT_TRUE(globals::bIniFehlt);
  EXPECT_FALSE(window().enabled("chkForm"));
  EXPECT_FALSE(window().enabled("cmdAuto"));
  EXPECT_TRUE(window().enabled("cmdStart"));
  EXPECT_EQ(window().value("chkForm"), 0);  // keeps the stored value
  EXPECT_FALSE(window().closed());
}

TEST_F(Startup, LanguageFileWithMissingKeysShowsThePlaceholders) {
  // A key absent from the file is shown between question marks with two blanks behind it, which
  // makes a gap in a language file visible instead of leaving the control empty.
  writeLanguageFile("Properties.txt", {"FormSV.Title", "FormSV.butCancel", "modMain.noLogFile"});
  start();
  EXPECT_EQ(window().text("frmHead"), "? FormSV.Title ?  ");
  EXPECT_EQ(window().text("cmdCancel"), "? FormSV.butCancel ?  ");
  window().click("cmdLog");
  EXPECT_EQ(messageLine(), "? modMain.noLogFile ?  ");
}

class SmallHandlers : public WindowFixture {
 protected:
  void SetUp() override { start(); }
};

TEST_F(SmallHandlers, ChkFormCaptionFollowsItsValue) {
  window().setValue("chkForm", 0);
  // The value is set first because the handler picks the caption from the value it finds.
  form->onClick("chkForm");
  EXPECT_EQ(window().text("chkForm"), "FormSV.chkCapIni");
  window().setValue("chkForm", 1);
  form->onClick("chkForm");
  EXPECT_EQ(window().text("chkForm"), "FormSV.chkCapNoIni");
}

TEST_F(SmallHandlers, EnterInTheFolderBoxTrimsIt) {
  window().setText("frmPath", "  /vorlagen/  ");
  // An ordinary key must leave the blanks alone; only key 13 trims. The closing separator stays,
  // as the run deals with it.
  std::int32_t key = 'a';
  form->onKeyPress("frmPath", key);
  EXPECT_EQ(window().text("frmPath"), "  /vorlagen/  ");
  key = 13;
  form->onKeyPress("frmPath", key);
  EXPECT_EQ(window().text("frmPath"), "/vorlagen/");
  // The handler gets the key as a variable it could change. It must still be 13, so Enter is not
  // swallowed.
  EXPECT_EQ(key, 13);
}

TEST_F(SmallHandlers, EveryKeyInTheFileBoxCutsItToTheFileName) {
  window().setText("frmNormal", "");
  // The handler cuts the text before the new character is added. Typing "/a/b" gives "/", then
  // "a", then "a/", then "b".
  window().typeText("frmNormal", "/a/b");
  EXPECT_EQ(window().text("frmNormal"), "b");  // each "/" goes at the next key
  std::int32_t key = 'x';
  window().setText("frmNormal", "C:\\Vorlagen\\Neu.dft");
  key = 'x';
  // Called directly, the handler only cuts the existing text; no character is added as with
  // typeText.
  form->onKeyPress("frmNormal", key);
  EXPECT_EQ(window().text("frmNormal"), "Neu.dft");
  EXPECT_EQ(key, 'x');
}

TEST_F(SmallHandlers, DropsTakeTheFirstFile) {
  window().drop("frmNormal", {"/vorlagen/Firma.dft", "/x/Other.dft"});
  EXPECT_EQ(window().text("frmNormal"), "Firma.dft");
  // The folder box trims a dropped path but keeps the file name in it, while the file box keeps
  // the name alone.
  window().drop("frmPath", {" /vorlagen/Firma.dft ", "/x"});
  EXPECT_EQ(window().text("frmPath"), "/vorlagen/Firma.dft");
  // A drop without files leaves the box as it was.
  window().drop("frmPath", {});
  EXPECT_EQ(window().text("frmPath"), "/vorlagen/Firma.dft");
  window().drop("frmNormal", {"C:\\Vorlagen\\Firma.dft"});
  EXPECT_EQ(window().text("frmNormal"), "Firma.dft");
}

TEST_F(SmallHandlers, CmdLogOpensTheLogOrTellsWhyNot) {
  writeFile(logPath(), "x\r\n");
  window().click("cmdLog");
  EXPECT_EQ(window().openedFiles(), std::vector<std::string>{logPath()});
  EXPECT_FALSE(window().visible("frmErr"));

  // A status of 31 counts as a failed open and is shown with its number; the call before it
  // succeeded and left the message line hidden.
  window().setOpenStatus(31);
  window().click("cmdLog");
  EXPECT_EQ(messageLine(), "Open-Error Log Statuscode: 31");
}

}  // namespace
