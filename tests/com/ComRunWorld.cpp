#include "tests/com/ComRunWorld.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Factory.h"
#include "platform/testing/MemorySettingsStore.h"
#include "platform/win32/WideText.h"
#include "tests/common/EdgeSimOptions.h"
#include "tests/common/RunClock.h"
#include "tests/common/RunFixtures.h"

namespace com_tests {

namespace fs = std::filesystem;
using platform::win32::toUtf8;
using platform::win32::toWide;

ComRunWorld::ComRunWorld()
    : apartment(std::make_shared<solidedge::com::ComApartment>(
          solidedge::com::ComOptions{std::chrono::seconds(2), std::chrono::milliseconds(100)})) {
  fs::create_directories(toWide(path("run")));
  wchar_t saved[MAX_PATH] = L"";
  GetEnvironmentVariableW(L"TMP", saved, MAX_PATH);
  m_savedTemp = saved;
  // The run log lands where logText reads it, and child processes started later inherit the value.
  // The scratch folder already exists by now, so it lies below the former temporary folder.
  SetEnvironmentVariableW(L"TMP", toWide(path("run")).c_str());

  applicationFolder = path("app");
  fs::create_directories(toWide(applicationFolder));
  const fs::path config = edgeSimExecutable().parent_path() / L"Kavrel_V100";
  fs::copy(config, fs::path(toWide(applicationFolder)) / L"Kavrel_V100", fs::copy_options::recursive);
  // Without an ini in the copy, a test starts with no folder entries but those it gives to
  // writeIni.
  fs::remove(fs::path(toWide(applicationFolder)) / L"Kavrel_V100" / L"Sorvane.ini");
  templateFile = path("Vorlagen\\Neu.dft");
  writeFile("Vorlagen\\Neu.dft", sorvane_tests::runDraftJson("NEU-A3", "Normal.dft"));
}

ComRunWorld::~ComRunWorld() {
  // Members would go in reverse order of declaration, the server before the window. The resets
  // turn that round, so the window is released while the server still runs.
  form.reset();
  server.reset();
  SetEnvironmentVariableW(L"TMP", m_savedTemp.empty() ? nullptr : m_savedTemp.c_str());
}

std::string ComRunWorld::path(const std::string& relative) const {
  return toUtf8(scratch.path().wstring()) + "\\" + relative;
}

void ComRunWorld::writeFile(const std::string& relative, const std::string& content) {
  const fs::path file = toWide(path(relative));
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

// Takes a full path, unlike writeFile. A file that does not exist gives an empty string, not an
// error.
std::string ComRunWorld::readFile(const std::string& file) {
  std::ifstream in(fs::path(toWide(file)), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void ComRunWorld::writeDraft(const std::string& relative, const std::string& backgroundText) {
  writeFile(relative, sorvane_tests::runDraftJson(backgroundText, "Alt.dft"));
}

void ComRunWorld::writeIni(const std::string& content) {
  std::ofstream(fs::path(toWide(applicationFolder)) / L"Kavrel_V100" / L"Sorvane.ini", std::ios::binary)
      << content;
}

void ComRunWorld::startEdgeSim(const std::vector<std::string>& options) {
  std::vector<std::string> all = sorvane_tests::edgeSimOptions();
  all.insert(all.end(), options.begin(), options.end());
  server = std::make_unique<EdgeSimProcess>(all);
}

void ComRunWorld::startWindow(bool realClock) {
  platform::Services services = platform::createServices("Sorvane");
  services.settings = std::make_shared<platform::testing::MemorySettingsStore>();
  if (!realClock) services.clock = sorvane_tests::runClock();
  window = std::make_shared<platform::testing::FakeToolkit>();
  services.window = window;
  form = std::make_unique<frmVorlagenAuswahl>(services, std::make_shared<solidedge::com::ComHost>(apartment),
                                              WindowEnvironment{applicationFolder, "", 1, 0, 0});
  window->run(*form);
  window->setText("frmPath", path("Vorlagen\\"));
  window->setText("frmNormal", "Neu.dft");
}

std::string ComRunWorld::messageLine() {
  return window->visible("frmErr") ? window->text("frmErr") : std::string();
}

std::string ComRunWorld::logText() const {
  return readFile(path("run\\Sorvane.log"));
}

std::string ComRunWorld::languageText(const std::string& key, const std::vector<std::string>& inserts) const {
  return sorvane_tests::languageTextIn(readFile(applicationFolder + "\\Kavrel_V100\\Properties.txt"), key,
                                       inserts);
}

}  // namespace com_tests
