#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Factory.h"
#include "support/Functions.h"
#include "tests/common/TempFolder.h"

using sorvane_tests::TempFolder;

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
  const std::string block = "\r\n==============================\r\n";
  EXPECT_EQ(folder.read("Sorvane.log"),
            block + "run one\r\nsecond line\r\n" + block + "run two\r\nsecond line\r\n");
  if (platform::folderSeparator() == '/') {  // modes where the platform has them
    struct stat info {};
    ASSERT_EQ(stat(logPath.c_str(), &info), 0);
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

// /dev/full takes the open and refuses every write, as a full disk does.
TEST_F(LogFixture, LinesThatCannotBeWrittenAreLostAndTheFirstReasonIsKept) {
  if (platform::folderSeparator() != '/') GTEST_SKIP() << "no /dev/full here";
  ASSERT_TRUE(oeffneLog("/dev/full"));
  EXPECT_FALSE(logWriteFailure());
  schreibeLog("one");
  const auto reason = logWriteFailure();
  ASSERT_TRUE(reason);
  EXPECT_NE(reason->find("No space left on device"), std::string::npos) << *reason;
  schreibeLog("two");
  EXPECT_EQ(logWriteFailure(), reason);
  schliesseLog();
  EXPECT_EQ(logWriteFailure(), reason) << "until the log is opened again";
  EXPECT_TRUE(shown.empty()) << "the run reports it, not the log";

  ASSERT_TRUE(oeffneLog(logPath));
  EXPECT_FALSE(logWriteFailure());
  schreibeLog("three");
  EXPECT_FALSE(logWriteFailure());
  schliesseLog();
}
