#include "tests/e2e/E2eWorld.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "edgesim/protocol/RuntimeFolder.h"
#include "platform/Factory.h"
#include "platform/testing/MemorySettingsStore.h"
#include "tests/common/EdgeSimOptions.h"
#include "tests/common/RunClock.h"
#include "tests/common/RunFixtures.h"
#include "tests/e2e/DescendantCensus.h"

namespace e2e {

namespace fs = std::filesystem;

E2eWorld::E2eWorld() {
  fs::create_directories(path("run"));
  chmod(path("run").c_str(), 0700);

  applicationFolder = path("app");
  fs::create_directories(applicationFolder);
  fs::copy(binary("Kavrel_V100"), applicationFolder + "/Kavrel_V100", fs::copy_options::recursive);
  // Removes the configuration copied from the build, so that a test has just the entries it passes
  // to writeIni.
  fs::remove(applicationFolder + "/Kavrel_V100/Sorvane.ini");
  templateFile = path("Vorlagen/Neu.dft");
  writeFile("Vorlagen/Neu.dft", sorvane_tests::runDraftJson("NEU-A3", "Normal.dft"));
  // The bytes that TearDown compares with; a test that rewrites this template itself would fail
  // there.
  m_templateBytes = readFile(templateFile);
}

void E2eWorld::TearDown() {
  EXPECT_EQ(m_templateBytes, readFile(templateFile)) << "a run wrote the template";
}

// The form goes before the host it was given. The process ids are fetched while the host still
// exists and killed after its release, which catches an EdgeSim that a failed test left running. A
// test that never called startWindow has no host.
E2eWorld::~E2eWorld() {
  form.reset();
  std::vector<pid_t> started = host ? host->startedProcesses() : std::vector<pid_t>{};
  host.reset();
  for (pid_t id : started)
    ::kill(id, SIGKILL);
  server.reset();
}

std::string E2eWorld::binary(const std::string& name) {
  return std::string(SORVANE_BIN_DIR) + "/" + name;
}

std::string E2eWorld::path(const std::string& relative) const {
  return root + "/" + relative;
}

void E2eWorld::writeFile(const std::string& relative, const std::string& content) {
  scratch.write(relative, content);
}

std::string E2eWorld::readFile(const std::string& file) {
  return sorvane_tests::readFile(file);
}

void E2eWorld::writeDraft(const std::string& relative, const std::string& backgroundText) {
  writeFile(relative, sorvane_tests::runDraftJson(backgroundText, "Alt.dft"));
}

void E2eWorld::writeIni(const std::string& content) {
  // The temporary stream closes at the end of the statement, so the content is in the file before
  // the next step reads it.
  std::ofstream(applicationFolder + "/Kavrel_V100/Sorvane.ini", std::ios::binary) << content;
}

void E2eWorld::startEdgeSim(const std::vector<std::string>& openFiles,
                            const std::vector<std::string>& serveOptions) {
  std::vector<std::string> argv = {binary("EdgeSim"), "serve"};
  const std::vector<std::string> options = sorvane_tests::edgeSimOptions();
  argv.insert(argv.end(), options.begin(), options.end());
  for (const std::string& file : openFiles) {
    argv.push_back("--open");
    argv.push_back(file);
  }
  argv.insert(argv.end(), serveOptions.begin(), serveOptions.end());
  server = std::make_unique<ChildProcess>(argv, path("edgesim.out"));
  ASSERT_TRUE(waitUntil([&] { return edgeSimAnswers() || !server->running(); })) << "EdgeSim did not answer";
  ASSERT_TRUE(server->running()) << readFile(path("edgesim.out"));
}

bool E2eWorld::edgeSimAnswers() {
  return edgeSim({"list"}).exitCode == 0;
}

ProgramResult E2eWorld::edgeSim(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {binary("EdgeSim")};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return runProgram(argv);
}

void E2eWorld::startWindow(bool realClock) {
  platform::Services services = platform::createServices("Sorvane", edgesim::runtimeFolder);
  services.processes = std::make_shared<DescendantCensus>(services.processes);
  services.settings = std::make_shared<platform::testing::MemorySettingsStore>();
  if (!realClock) services.clock = sorvane_tests::runClock();
  window = std::make_shared<platform::testing::FakeToolkit>();
  services.window = window;
  host = std::make_shared<edgesim::EdgeSimHost>(
      edgesim::EdgeSimHostOptions{path("run/EdgeSim/socket"), binary("EdgeSim"), std::chrono::seconds(30),
                                  sorvane_tests::edgeSimOptions()});
  form =
      std::make_unique<frmVorlagenAuswahl>(services, host, WindowEnvironment{applicationFolder, "", 1, 0, 0});
  window->run(*form);
  window->setText("frmPath", path("Vorlagen/"));
  window->setText("frmNormal", "Neu.dft");
}

std::string E2eWorld::messageLine() {
  // A hidden message line counts as empty, whatever text it still holds.
  return window->visible("frmErr") ? window->text("frmErr") : std::string();
}

std::string E2eWorld::logText() const {
  return readFile(path("run/Sorvane.log"));
}

std::string E2eWorld::languageText(const std::string& key, const std::vector<std::string>& inserts) const {
  // Looks the text up in the copied language file, so expectations follow its wording.
  return sorvane_tests::languageTextIn(readFile(applicationFolder + "/Kavrel_V100/Properties.txt"), key,
                                       inserts);
}

}  // namespace e2e
