#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Factory.h"
#include "support/clsNlsConv.h"
#include "tests/support/LanguageKeys.h"

namespace {

const std::string configFolder = std::string(SORVANE_SOURCE_DIR) + "/config";

}  // namespace

class LanguageFiles : public ::testing::TestWithParam<std::string> {};

TEST_P(LanguageFiles, HoldEveryKeyWithItsInserts) {
  const platform::Services services = platform::createServices("SorvaneTest");
  clsNlsConv nls(configFolder, services);
  ASSERT_EQ(nls.getErr(), "");
  if (!GetParam().empty()) nls.setLang(GetParam());
  ASSERT_EQ(allLanguageKeys.size(), 70U);
  for (const auto& [key, count] : allLanguageKeys) {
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
  // Fetched before the switch, because the same object answers in English afterwards.
  const std::string german = nls.text("FormSV.butCancel");
  nls.setLang("en_US");
  EXPECT_EQ(german, "Abbruch");
  EXPECT_EQ(nls.text("FormSV.butCancel"), "Cancel");
}
