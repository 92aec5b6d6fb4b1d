#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testing/TestPlatform.h"
#include "support/clsNlsConv.h"
#include "support/clsPPStrings.h"
#include "tests/common/Files.h"
#include "tests/common/NativePath.h"
#include "tests/common/TempFolder.h"
#include "tests/exchange/RecordingObserver.h"

using sorvane_tests::native;
#include "tests/support/LanguageKeys.h"

// The run units on the test platform: language texts that echo their key (echoedText), the run log in a
// folder of the test's own, a configuration reader and a recording observer.
class RunFixture : public testing::Test {
 protected:
  RunFixture();
  ~RunFixture() override;

  static std::string nls(const std::string& key, const std::vector<std::string>& inserts = {}) {
    return echoedText(key, inserts);
  }
  std::string makeFolder(const std::string& relative);  // below the fixture's root; gives the full path
  void writeIni(const std::string& content);
  std::vector<std::string> logLines();  // the lines written so far

  sorvane_tests::TempFolder scratch{"sorvane-run"};
  platform::testing::TestPlatform platform;
  const std::string root = scratch.path();
  const std::string iniFile = root + native("/Sorvane.ini");
  std::shared_ptr<clsNlsConv> texts;
  clsPPStrings ini{platform.services.profile};
  std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();

 private:
  std::string m_logFile = root + native("/Sorvane.log");
};
