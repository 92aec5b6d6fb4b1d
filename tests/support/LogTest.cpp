/*
 * Drives the log through real files: open, write, close, then compare the bytes on disk. The log's
 * state lives outside the fixture and outlasts a close, so each test resets it before and after,
 * and a callback gathers the messages meant for the user in shown.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/Factory.h"
#include "support/Functions.h"

namespace {

class LogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetLog();
    configureLog({platform::createServices("SorvaneTest").files,
                  [this](const std::string& m) { shown.push_back(m); }});
  }
  void TearDown() override { resetLog(); }

  TempFolder folder;
  // Built from folder, so it must stay declared after it: members are initialised in declaration
  // order.
  std::string logPath = folder.file("Sorvane.log");
  std::vector<std::string> shown;
};

}  // namespace

TEST_F(LogFixture, TwoRunsAppendTwoBlocks) {
  for (const char* run : {"one", "two"}) {
    ASSERT_TRUE(oeffneLog(logPath));
    schreibeLog("\r\n==============================");
    schreibeLog(std::string("run ") + run + "\r\nsecond line");
    schliesseLog();
  }
  schreibeLog("after close");
  // The separator text brings its own leading line break and each write ends with another, so a
  // block starts with an empty line.
  const std::string block = "\r\n==============================\r\n";
  EXPECT_EQ(folder.read("Sorvane.log"),
            block + "run one\r\nsecond line\r\n" + block + "run two\r\nsecond line\r\n");
  if (platform::folderSeparator() == '/') {  // modes where the platform has them
    struct stat info {};
    ASSERT_EQ(stat(logPath.c_str(), &info), 0);
    // The mask drops the file type bits; what remains must be read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600U);
  }
  EXPECT_TRUE(shown.empty());
}

TEST_F(LogFixture, EmptyAndBlankTextsStillMakeLines) {
  ASSERT_TRUE(oeffneLog(logPath));
  schreibeLog("");
  schreibeLog(" ");
  schreibeLog("Größe");
  schliesseLog();
  EXPECT_EQ(folder.read("Sorvane.log"), "\r\n \r\nGröße\r\n");
}

TEST_F(LogFixture, AnOpenFailureShowsOnceAndSuspendsForGood) {
  const std::string target = folder.write("elsewhere.txt", "keep");
  std::error_code linkError;
  // An open that followed this link would append to the target, which is why its content is
  // compared at the end.
  std::filesystem::create_symlink(target, logPath, linkError);
  if (linkError)
    GTEST_SKIP() << "links cannot be made here (Wine); the Win32 log test makes one from outside";

  EXPECT_FALSE(oeffneLog(logPath));
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown[0].rfind("Log Openerror Code: ", 0), 0U) << shown[0];
  EXPECT_NE(shown[0].find(" Description: "), std::string::npos);
  EXPECT_TRUE(shown[0].ends_with("\r\nLog suspended"));
  EXPECT_TRUE(logSuspended());

  schreibeLog("dropped");
  schliesseLog();
  // Without the link the path is an ordinary free name, so the second refusal can only come from
  // the suspension.
  std::filesystem::remove(logPath);
  EXPECT_FALSE(oeffneLog(logPath)) << "suspended for the program's life";
  schreibeLog("dropped too");
  schliesseLog();
  EXPECT_EQ(shown.size(), 1U);
  EXPECT_EQ(folder.read("elsewhere.txt"), "keep");
  EXPECT_FALSE(std::filesystem::exists(logPath));

  resetLog();
  EXPECT_FALSE(logSuspended());
  EXPECT_TRUE(oeffneLog(logPath));
}
