#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Factory.h"
#include "support/clsNlsConv.h"

namespace {

// Every key the program asks for, with the number of inserts its caller passes (clsSed.noUpdte passes
// two, empty ones where it has nothing to say).
struct KeyInserts {
  const char* key;
  int inserts;
};
const std::vector<KeyInserts> allKeys = {
    {"modMain.ActEqTemplate", 0}, {"modMain.DupForms", 3},     {"modMain.Empty", 1},
    {"modMain.Run", 0},           {"modMain.RunErr", 3},       {"modMain.copyCustom", 0},
    {"modMain.dupPath", 1},       {"modMain.endLogMsg", 2},    {"modMain.endMsg", 0},
    {"modMain.insertSheet", 1},   {"modMain.invalidEntry", 2}, {"modMain.leaveSheet", 1},
    {"modMain.logHead", 2},       {"modMain.logNewSheet", 1},  {"modMain.logPathes", 0},
    {"modMain.logUseForm", 0},    {"modMain.logUseName", 0},   {"modMain.logUseTempl", 1},
    {"modMain.lognoNewSheet", 1}, {"modMain.multSE", 0},       {"modMain.noDelSupp", 1},
    {"modMain.noLogFile", 0},     {"modMain.noPath", 1},       {"modMain.noSE", 0},
    {"modMain.noSheetsMatch", 0}, {"modMain.noTempl", 1},      {"modMain.procPath", 1},
    {"modMain.replCustom", 0},    {"modMain.replSheet", 2},    {"modMain.skipCustom", 0},
    {"modMain.warnExch", 1},      {"modmain.DupFormsTerm", 0}, {"clsSed.SheetChanged", 2},
    {"clsSed.dupSheet", 1},       {"clsSed.errOpen", 3},       {"clsSed.inserted", 1},
    {"clsSed.isTempl", 0},        {"clsSed.isWriteProt", 0},   {"clsSed.methodFail", 1},
    {"clsSed.noChange", 4},       {"clsSed.noDocOpen", 0},     {"clsSed.noDraft", 0},
    {"clsSed.noMatch", 4},        {"clsSed.noSheet", 2},       {"clsSed.noSizeMatch", 2},
    {"clsSed.noUpdte", 2},        {"clsSed.notFound", 1},      {"clsSed.theDoc", 1},
    {"FormSV.CapLogfile", 0},     {"FormSV.Title", 0},         {"FormSV.butCancel", 0},
    {"FormSV.capNewNorm", 0},     {"FormSV.capPath", 0},       {"FormSV.chkCapIni", 0},
    {"FormSV.chkCapNoIni", 0},    {"FormSV.chkCpyCust", 0},    {"FormSV.invNorm", 0},
    {"FormSV.invPath", 0},        {"FormSV.repCust", 0},       {"FormSV.skipCust", 0},
    {"FormSV.ttNorm", 0},         {"FormSV.ttOpt", 0},         {"FormSV.ttPath", 0},
    {"Common.noFormsChk", 0}};

const std::string configFolder = std::string(SORVANE_SOURCE_DIR) + "/config";

}  // namespace

class LanguageFiles : public ::testing::TestWithParam<std::string> {};

TEST_P(LanguageFiles, HoldEveryKeyWithItsInserts) {
  const platform::Services services = platform::createServices("SorvaneTest");
  clsNlsConv nls(configFolder, services);
  ASSERT_EQ(nls.getErr(), "");
  if (!GetParam().empty()) nls.setLang(GetParam());
  ASSERT_EQ(allKeys.size(), 64U);
  for (const auto& [key, count] : allKeys) {
    std::vector<std::string> inserts;
    for (int i = 0; i < count; ++i)
      inserts.push_back("<I" + std::to_string(i) + ">");
    std::int32_t rc = 0;
    // A key without inserts gets none at all, so any insert in its text shows as "?(k)?".
    const std::string result = nls.getString(key, rc, SubData(inserts));
    EXPECT_EQ(rc, 0) << key;
    EXPECT_FALSE(result.empty()) << key;
    EXPECT_EQ(result.find("?("), std::string::npos) << key << ": " << result;
    EXPECT_EQ(result.find("(?"), std::string::npos) << key << ": " << result;
    for (const std::string& insert : inserts)
      EXPECT_NE(result.find(insert), std::string::npos) << key << " drops " << insert << ": " << result;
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
