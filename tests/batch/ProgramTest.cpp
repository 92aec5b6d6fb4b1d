#include <gtest/gtest.h>

#include <string>

#include "tests/common/Files.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempFolder.h"
#include "tests/e2e/ChildProcess.h"

namespace {

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The installed kind of start: the executable with its configuration folder beside it. None of these
// runs reaches Solid Edge.
class Program : public ::testing::Test {
 protected:
  // Puts the executable's path in front, so callers pass only the arguments proper.
  e2e::ProgramResult run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), std::string(SORVANE_BIN_DIR) + "/SorvaneBatch");
    return e2e::runProgram(arguments);
  }

  // Has to stay the first member: the three below are initialised in order of declaration and use
  // its path. They point the program's runtime folder, configuration and socket into the temporary
  // folder, away from the user's own.
  sorvane_tests::TempFolder folder{"sorvane-program"};
  sorvane_tests::ScopedEnvironment runtime{"XDG_RUNTIME_DIR", folder.path()};
  sorvane_tests::ScopedEnvironment config{"XDG_CONFIG_HOME", folder.path()};
  sorvane_tests::ScopedEnvironment socket{"EDGESIM_SOCKET", folder.path() + "/EdgeSim/socket"};
};

TEST_F(Program, EndsWithTheStatusAndAMessageOfItsOwn) {
  // The file just has to exist. Used as the template, it moves the failure to the path or the list
  // file, hence 2 there and not 3.
  const std::string draft = folder.write("Z/a.dft", "{}");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--version"}, 0, "SorvaneBatch 1.0.0"},
      {{"--help"}, 0, "--shard K/N"},
      {{"--frobnicate"}, 2, "Usage: SorvaneBatch"},
      {{"--shard", "x"}, 2, "--shard"},
      {{"--template", folder.file("fehlt.dft"), draft}, 3, "SorvaneBatch: no template"},
      {{"--template", draft, folder.file("nirgends")}, 2, "no such file or folder"},
      {{"--template", draft, "--list", folder.file("fehlt.txt")}, 2, "--list"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.arguments.front());
    const e2e::ProgramResult result = run(test.arguments);
    EXPECT_EQ(result.exitCode, test.status) << result.output;
    EXPECT_TRUE(contains(result.output, test.message)) << result.output;
    // The C++ runtime prints these words when an exception leaves the program uncaught.
    EXPECT_FALSE(contains(result.output, "terminate called")) << result.output;
  }
}

// The executable reaches the application, and the clipboard it shares with it, as installed: the check
// starts EdgeSim beside it and sees each command take effect (a copy among them), then ends EdgeSim.
TEST_F(Program, ChecksTheApplicationItStartsAndSeesTheCopyOnTheSharedClipboard) {
  const std::string templ = folder.write(
      "Vorlagen/Normal.dft", sorvane_tests::readFile(SORVANE_SOURCE_DIR "/demo/Vorlagen/Normal.dft"));
  const e2e::ProgramResult result = run({"--check-application", "--template", templ});
  if (contains(result.output, "Sorvane läuft bereits"))
    GTEST_SKIP() << "another Sorvane of this user runs (the census refuses a second copy)";
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(contains(result.output, "copy command 57634")) << result.output;
  EXPECT_TRUE(contains(result.output, "OK: everything a run needs works.")) << result.output;
}

}  // namespace
