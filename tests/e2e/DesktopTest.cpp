#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempFolder.h"
#include "tests/e2e/ChildProcess.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using sorvane_tests::readFile;

std::string programOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::string candidate = folder + "/" + name;
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

std::string draftJson(const std::string& backgroundText) {
  return R"({"edgesim": 2, "type": 2, "units": "mm",
  "properties": [{"name": "SummaryInformation", "properties": [{"name": "Template", "id": 7, "value": "Alt.dft"}]}],
  "blocks": [],
  "sections": {
    "working": [{"name": "Sheet1", "background": "A3-Rahmen", "form": 31, "width": 0.42, "height": 0.297,
                 "layers": [{"name": "Default", "show": true}], "objects": []}],
    "background": [{"name": "A3-Rahmen", "form": 31, "width": 0.42, "height": 0.297,
                    "layers": [{"name": "Default", "show": true}],
                    "objects": [{"kind": "TextBox", "text": ")" +
         backgroundText + R"(", "visible": true, "layer": "Default", "geometry": [0.3, 0.01]}]}]
  },
  "activeSheet": "Sheet1"})";
}

// The real program on a virtual display of its own: Xvfb, an EdgeSim, and Sorvane copied into an
// application folder of the test (the program finds its configuration beside its executable).
class Desktop : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "import"}) {
      if (programOnPath(tool).empty()) GTEST_SKIP() << tool << " is not installed";
    }
    fs::create_directories(root + "/run");
    chmod((root + "/run").c_str(), 0700);
    setVariable("XDG_RUNTIME_DIR", root + "/run");
    setVariable("EDGESIM_SOCKET", root + "/run/EdgeSim/socket");
    setVariable("XDG_CONFIG_HOME", root + "/config");
    setVariable("QT_QPA_PLATFORM", "xcb");

    const std::string bin = SORVANE_BIN_DIR;
    fs::create_directories(root + "/app");
    for (const char* program : {SORVANE_EXECUTABLE, "EdgeSim"}) {
      fs::copy_file(bin + "/" + program, root + "/app/" + program);
    }
    fs::copy(bin + "/Kavrel_V100", root + "/app/Kavrel_V100", fs::copy_options::recursive);
    write("app/Kavrel_V100/Sorvane.ini", "[Folder]\n" + root + "/Zeichnungen/*\n");
    write("Vorlagen/Normal.dft", draftJson("NEU-A3"));
    write("Zeichnungen/A.dft", draftJson("ALT-A"));
    write("Zeichnungen/Sub/B.dft", draftJson("ALT-B"));
    startDisplay();
  }

  void TearDown() override {
    sorvane.reset();
    if (edgeSim) runProgram({root + "/app/EdgeSim", "quit"});
    edgeSim.reset();
    display.reset();
  }

  // Set for the test; the fixture puts the variable back as it found it.
  void setVariable(const std::string& name, const std::string& value) {
    m_environment.push_back(std::make_unique<sorvane_tests::ScopedEnvironment>(name, value));
  }

  void write(const std::string& relative, const std::string& content) { folder.write(relative, content); }

  // A display number that no other server holds: Xvfb refuses one whose lock exists. Without -noreset the
  // server resets whenever its last client goes (each xdotool call), and a program that connects just then
  // is turned away.
  void startDisplay() {
    for (int number = 100 + getpid() % 400, tries = 0; tries < 50; ++number, ++tries) {
      const std::string name = ":" + std::to_string(number);
      if (fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
      display = std::make_unique<ChildProcess>(
          std::vector<std::string>{programOnPath("Xvfb"), name, "-screen", "0", "640x480x24", "-nolisten",
                                   "tcp", "-noreset"},
          root + "/xvfb.out");
      // The socket alone proves nothing: it may be a stale one, or the server of another test that took the
      // number first (ours then ends). The display is ours once it answers and our server still runs.
      setVariable("DISPLAY", name);
      const auto answers = [&] { return xdotool({"getdisplaygeometry"}).exitCode == 0; };
      if (waitUntil([&] { return !display->running() || answers(); }) && display->running()) {
        displayName = name;
        return;
      }
      display.reset();
    }
    FAIL() << "no display could be started";
  }

  ProgramResult xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {programOnPath("xdotool")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runProgram(argv);
  }

  // The id of the first window whose name matches, waiting for it to appear.
  std::string findWindow(const std::string& namePattern) {
    std::string id;
    waitUntil([&] {
      std::istringstream ids(xdotool({"search", "--onlyvisible", "--name", namePattern}).output);
      return static_cast<bool>(ids >> id);
    });
    return id;
  }

  void clickAt(const std::string& window, int x, int y) {
    xdotool({"mousemove", "--sync", "--window", window, std::to_string(x), std::to_string(y)});
    xdotool({"click", "1"});
  }

  // The program counts every EdgeSim and every Sorvane that it can see; in a process namespace of its own
  // (where the system allows one) it sees neither those of other tests nor a user's.
  std::vector<std::string> ownProcessView(const std::vector<std::string>& argv) {
    const std::string unshare = programOnPath("unshare");
    if (unshare.empty()) return argv;
    std::vector<std::string> wrapped = {unshare, "--pid", "--fork", "--mount-proc", "--kill-child"};
    std::vector<std::string> probe = wrapped;
    probe.push_back(programOnPath("true"));
    if (runProgram(probe).exitCode != 0) return argv;
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());
    return wrapped;
  }

  // The whole virtual screen, kept in the build's test artifacts.
  ProgramResult screenshot(const std::string& name) {
    fs::create_directories(SORVANE_ARTIFACT_DIR);
    return runProgram({programOnPath("import"), "-display", displayName, "-window", "root",
                       std::string(SORVANE_ARTIFACT_DIR) + "/" + name});
  }

  std::vector<std::unique_ptr<sorvane_tests::ScopedEnvironment>>
      m_environment;  // first, so that it goes last
  sorvane_tests::TempFolder folder{"sorvane-desktop"};
  const std::string root = folder.path();
  std::string displayName;
  std::unique_ptr<ChildProcess> display;
  std::unique_ptr<ChildProcess> edgeSim;
  std::unique_ptr<ChildProcess> sorvane;
};

TEST_F(Desktop, BatchRunThroughTheRealWindow) {
  const std::string templateBytes = readFile(root + "/Vorlagen/Normal.dft");
  edgeSim = std::make_unique<ChildProcess>(std::vector<std::string>{root + "/app/EdgeSim", "serve"},
                                           root + "/edgesim.out");
  ASSERT_TRUE(waitUntil([&] { return runProgram({root + "/app/EdgeSim", "list"}).exitCode == 0; }));
  sorvane = std::make_unique<ChildProcess>(ownProcessView({root + "/app/" SORVANE_EXECUTABLE}),
                                           root + "/sorvane.out");
  const std::string main = findWindow("^Sorvane  ");
  ASSERT_FALSE(main.empty()) << readFile(root + "/sorvane.out");

  clickAt(main, 200, 57);  // frmPath
  xdotool({"type", "--delay", "5", root + "/Vorlagen/"});
  clickAt(main, 48, 336);  // cmdAuto
  const std::string confirm = findWindow("^Sorvane$");
  if (confirm.empty()) screenshot("desktop-no-confirmation.png");
  ASSERT_FALSE(confirm.empty()) << "no confirmation box; Sorvane wrote: " << readFile(root + "/sorvane.out");
  xdotool({"windowfocus", "--sync", confirm});
  xdotool({"key", "Return"});  // OK is the default button

  const std::string log = root + "/run/Sorvane.log";
  // The end line of the run's log comes just before the message line says "End of Run".
  ASSERT_TRUE(waitUntil([&] { return readFile(log).find("Ende des Laufs") != std::string::npos; },
                        std::chrono::seconds(120)))
      << readFile(log);
  std::this_thread::sleep_for(std::chrono::seconds(1));  // lets the window paint "End of Run"
  const ProgramResult shot = screenshot("desktop-batch-run.png");
  EXPECT_EQ(shot.exitCode, 0) << shot.output;

  for (const char* draft : {"Zeichnungen/A.dft", "Zeichnungen/Sub/B.dft"}) {
    const ProgramResult shown = runProgram({root + "/app/EdgeSim", "show", root + "/" + draft});
    EXPECT_NE(shown.output.find("\"NEU-A3\""), std::string::npos) << shown.output;
  }
  EXPECT_TRUE(sorvane->running());
  EXPECT_EQ(readFile(root + "/Vorlagen/Normal.dft"), templateBytes) << "the run wrote the template";
}

}  // namespace
}  // namespace e2e
