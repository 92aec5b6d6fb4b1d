#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/common/ScopedEnvironment.h"
#include "tests/common/ScratchFolder.h"
#include "tests/e2e/ChildProcess.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using sorvane_tests::ScopedEnvironment;
using sorvane_tests::ScratchFolder;

// `cmake --install` of this build into a prefix of the test: the layout a user gets, started from there.
class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    const ProgramResult install =
        runProgram({SORVANE_CMAKE_COMMAND, "--install", SORVANE_BUILD_DIR, "--prefix", prefix.path()});
    ASSERT_EQ(install.exitCode, 0) << install.output;
  }

  ScratchFolder prefix{"sorvane-install"};
  const std::string bin = prefix.file("bin");
};

TEST_F(Installed, LaysOutTheExecutablesWithTheConfigurationFolderBesideThem) {
  for (const char* file : {SORVANE_EXECUTABLE, "EdgeSim"}) {
    struct stat status {};
    ASSERT_EQ(::stat((bin + "/" + file).c_str(), &status), 0) << file;
    EXPECT_TRUE(status.st_mode & S_IXUSR) << file;
  }
  const std::string config = bin + "/Kavrel_V100";
  for (const char* file : {"Properties.txt", "Sorvane.ini", "NLS/de_DE.txt", "NLS/en_US.txt"}) {
    EXPECT_TRUE(fs::is_regular_file(config + "/" + file)) << file;
  }
  // The installed Sorvane.ini is the commented sample, not the build's demo file with its build paths.
  std::ifstream ini(config + "/Sorvane.ini");
  std::string firstLine;
  std::getline(ini, firstLine);
  EXPECT_EQ(firstLine.rfind("; Sorvane.ini - configuration file of Sorvane (sample).", 0), 0u) << firstLine;
}

// Started from another folder, the installed program finds Kavrel_V100 beside its executable: once it
// has read its language texts there, its start-up deletes the log of the previous session.
TEST_F(Installed, StartsAndFindsItsConfigurationBesideItsExecutable) {
  const std::string runtime = prefix.file("run");
  ASSERT_TRUE(fs::create_directory(runtime));
  fs::permissions(runtime, fs::perms::owner_all);
  const std::string previousLog = runtime + "/Sorvane.log";
  std::ofstream(previousLog) << "previous session\n";
  ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", runtime);
  ScopedEnvironment configHome("XDG_CONFIG_HOME", prefix.file("config"));
  ScopedEnvironment display("QT_QPA_PLATFORM", "offscreen");

  ChildProcess sorvane({bin + "/" + SORVANE_EXECUTABLE}, prefix.file("sorvane.out"));
  const bool logDeleted = waitUntil([&] { return !fs::exists(previousLog) || !sorvane.running(); });
  EXPECT_TRUE(logDeleted && !fs::exists(previousLog))
      << "the installed program did not get through its start-up";
  EXPECT_TRUE(sorvane.running()) << "the installed program ended during its start-up";
}

}  // namespace
}  // namespace e2e
