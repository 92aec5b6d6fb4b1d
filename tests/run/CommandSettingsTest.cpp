#include "run/CommandSettings.h"

#include <gtest/gtest.h>

#include "RunFixture.h"

namespace {

using CommandSettings = RunFixture;

TEST_F(CommandSettings, EachKeyOverridesItsNumberAndTheRestKeepTheirDefaults) {
  writeIni(
      "[Sheetnames]\nA|B\n[Commands]\n; the draft commands of this site\ncopy = 111\nDELETE=222 \\* remark\n"
      "Paste=+333\nBackgroundView=444\nWorkingView=555\nEffectWait=30\n\n[Folder]\n/x\n");
  ExchangeSettings settings;
  settings.pauseSeconds = 0;
  std::string message = "left over";
  ASSERT_TRUE(leseBefehle(ini, iniFile, *texts, settings, message));
  EXPECT_EQ(message, "");
  const CommandNumbers& commands = settings.commands;
  EXPECT_EQ((std::vector<std::int32_t>{commands.copy, commands.deleteSelection, commands.paste,
                                       commands.backgroundView, commands.workingView}),
            (std::vector<std::int32_t>{111, 222, 333, 444, 555}));
  EXPECT_EQ(settings.effectWaitSeconds, 30.0);
  EXPECT_EQ(settings.pauseSeconds, 0.0) << "the pause is no [Commands] setting";

  writeIni("[Commands]\nPaste=57637\n");
  ExchangeSettings partly;
  ASSERT_TRUE(leseBefehle(ini, iniFile, *texts, partly, message));
  EXPECT_EQ(partly.commands.copy, solidedge::ids::commands::Copy);
  EXPECT_EQ(partly.commands.deleteSelection, solidedge::ids::commands::Delete);
  EXPECT_EQ(partly.effectWaitSeconds, ExchangeSettings{}.effectWaitSeconds);
}

TEST_F(CommandSettings, ALineThatIsNoWholeNumberOfAKnownKeyIsAnErrorNamingItAndNothingIsTaken) {
  for (const char* line : {"Paste=11099.5", "Paste=", "Paste=0x2D0", "Paste", "Delete=-1", "Copy=0",
                           "Pastee=57637", "EffectWait=-1", "EffectWait=ten", "Paste=99999999999"}) {
    SCOPED_TRACE(line);
    writeIni(std::string("[Commands]\nCopy=1\n") + line + "\n");
    ExchangeSettings settings;
    std::string message;
    EXPECT_FALSE(leseBefehle(ini, iniFile, *texts, settings, message));
    EXPECT_EQ(message, nls("modMain.invCommand", {line, iniFile}));
    EXPECT_EQ(settings.commands.copy, solidedge::ids::commands::Copy) << "a wrong section is not half taken";
  }
}

TEST_F(CommandSettings, MissingFileOrSectionKeepsTheDefaults) {
  for (const char* content : {"", "[Sheetnames]\nA|B\n"}) {
    if (*content != '\0') writeIni(content);
    ExchangeSettings settings;
    std::string message;
    EXPECT_TRUE(leseBefehle(ini, iniFile, *texts, settings, message)) << content;
    EXPECT_EQ(settings.commands.paste, solidedge::ids::commands::Paste);
  }
}

}  // namespace
