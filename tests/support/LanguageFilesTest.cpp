#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Factory.h"
#include "support/clsNlsConv.h"

namespace {

const std::vector<std::string> allKeys = {
    "modMain.ActEqTemplate", "modMain.DupForms",    "modMain.Empty",         "modMain.Run",
    "modMain.RunErr",        "modMain.copyCustom",  "modMain.dupPath",       "modMain.endLogMsg",
    "modMain.endMsg",        "modMain.insertSheet", "modMain.invalidEntry",  "modMain.leaveSheet",
    "modMain.logHead",       "modMain.logNewSheet", "modMain.logPathes",     "modMain.logUseForm",
    "modMain.logUseName",    "modMain.logUseTempl", "modMain.lognoNewSheet", "modMain.multSE",
    "modMain.noDelSupp",     "modMain.noLogFile",   "modMain.noPath",        "modMain.noSE",
    "modMain.noSheetsMatch", "modMain.noTempl",     "modMain.procPath",      "modMain.replCustom",
    "modMain.replSheet",     "modMain.skipCustom",  "modMain.warnExch",      "modmain.DupFormsTerm",
    "clsSed.SheetChanged",   "clsSed.dupSheet",     "clsSed.errOpen",        "clsSed.inserted",
    "clsSed.isTempl",        "clsSed.isWriteProt",  "clsSed.methodFail",     "clsSed.noChange",
    "clsSed.noDocOpen",      "clsSed.noDraft",      "clsSed.noMatch",        "clsSed.noSheet",
    "clsSed.noSizeMatch",    "clsSed.noUpdte",      "clsSed.notFound",       "clsSed.theDoc",
    "FormSV.CapLogfile",     "FormSV.Title",        "FormSV.butCancel",      "FormSV.capNewNorm",
    "FormSV.capPath",        "FormSV.chkCapIni",    "FormSV.chkCapNoIni",    "FormSV.chkCpyCust",
    "FormSV.invNorm",        "FormSV.invPath",      "FormSV.repCust",        "FormSV.skipCust",
    "FormSV.ttNorm",         "FormSV.ttOpt",        "FormSV.ttPath",         "Common.noFormsChk"};

const std::string configFolder = std::string(SORVANE_SOURCE_DIR) + "/config";

}  // namespace

class LanguageFiles : public ::testing::TestWithParam<std::string> {};

TEST_P(LanguageFiles, HoldEveryKeyWithItsInserts) {
  const platform::Services services = platform::createServices("SorvaneTest");
  clsNlsConv nls(configFolder, services);
  ASSERT_EQ(nls.getErr(), "");
  if (!GetParam().empty()) nls.setLang(GetParam());
  ASSERT_EQ(allKeys.size(), 64U);
  for (const std::string& key : allKeys) {
    std::int32_t rc = 0;
    const std::string result = nls.getString(key, rc, {"I0", "I1", "I2", "I3"});
    EXPECT_EQ(rc, 0) << key;
    EXPECT_FALSE(result.empty()) << key;
    EXPECT_EQ(result.find("?("), std::string::npos) << key << ": " << result;
    EXPECT_EQ(result.find("(?"), std::string::npos) << key << ": " << result;
  }
  EXPECT_NE(nls.text("modMain.warnExch", "\r\n").find("\r\n"), std::string::npos);
  EXPECT_NE(nls.text("modMain.noTempl", "/t/Normal.dft").find("/t/Normal.dft"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Config, LanguageFiles, ::testing::Values("", "de_DE", "en_US"));

TEST(LanguageFilesSwitch, EnglishDiffersFromTheGermanDefault) {
  const platform::Services services = platform::createServices("SorvaneTest");
  clsNlsConv nls(configFolder, services);
  const std::string german = nls.text("FormSV.butCancel");
  nls.setLang("en_US");
  EXPECT_EQ(german, "Abbruch");
  EXPECT_EQ(nls.text("FormSV.butCancel"), "Cancel");
}
