/*
 * Builds the surroundings in which the window tests run: scratch folders, language and
 * configuration files, settings, a process list and an in-process EdgeSim. The constructor wraps
 * the platform's file and profile services before any form exists; start() then creates the form
 * with those services and runs it on the scripted toolkit. Tests prepare files, settings and
 * processes before start(), and fill text boxes after it. Globals and log state outlive a single
 * test, so they are reset at both ends.
 */
#include "WindowFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/globals.h"
#include "platform/ServiceError.h"
#include "support/Functions.h"
#include "tests/support/LanguageKeys.h"

using sorvane_tests::native;

namespace {

namespace fs = std::filesystem;

// The real file system with a temporary folder of the test's own, so that parallel tests never share
// a log.
class OwnTempFolder : public platform::FileSystem {
 public:
  OwnTempFolder(std::shared_ptr<platform::FileSystem> inner, std::string temp)
      : m_inner(std::move(inner)), m_temp(std::move(temp)) {}
  bool fileExists(const std::string& path) override { return m_inner->fileExists(path); }
  bool folderExists(const std::string& path) override { return m_inner->folderExists(path); }
  bool sameFile(const std::string& a, const std::string& b) override { return m_inner->sameFile(a, b); }
  // The one answer that is not passed on. The program places its log in this folder, and logPath()
  // builds the same path from tempFolder.
  std::string tempFolder() override { return m_temp; }
  std::uint64_t fileSize(const std::string& path) override { return m_inner->fileSize(path); }
  std::chrono::system_clock::time_point dateLastModified(const std::string& path) override {
    return m_inner->dateLastModified(path);
  }
  void deleteFile(const std::string& path) override { m_inner->deleteFile(path); }
  void deleteFolder(const std::string& path) override { m_inner->deleteFolder(path); }
  void moveFile(const std::string& from, const std::string& to) override { m_inner->moveFile(from, to); }
  void copyFile(const std::string& from, const std::string& to, bool overwrite) override {
    m_inner->copyFile(from, to, overwrite);
  }
  void createFolder(const std::string& path) override { m_inner->createFolder(path); }
  std::vector<std::string> folderFiles(const std::string& folder) override {
    return m_inner->folderFiles(folder);
  }
  std::vector<std::string> subFolders(const std::string& folder) override {
    return m_inner->subFolders(folder);
  }
  std::vector<platform::Drive> drives() override { return m_inner->drives(); }
  std::string driveName(const std::string& path) override { return m_inner->driveName(path); }
  std::unique_ptr<platform::AppendFile> openForAppend(const std::string& path) override {
    return m_inner->openForAppend(path);
  }
  std::string readFile(const std::string& path) override { return m_inner->readFile(path); }

 private:
  std::shared_ptr<platform::FileSystem> m_inner;
  std::string m_temp;
};

}  // namespace

std::string FailingProfile::readValue(std::string_view section, std::string_view key,
                                      std::string_view defaultText, std::size_t bufferSize,
                                      const std::string& file) {
  return m_inner->readValue(section, key, defaultText, bufferSize, file);
}

std::string FailingProfile::readSection(std::string_view section, std::size_t bufferSize,
                                        const std::string& file) {
  // Only listing the section fails; single values of the same section can still be read and
  // written. The names are compared exactly, including case.
  if (section == failingSection)
    throw platform::ServiceError(platform::errors::permissionDenied, "Permission denied");
  return m_inner->readSection(section, bufferSize, file);
}

bool FailingProfile::writeValue(std::string_view section, std::string_view key, std::string_view value,
                                const std::string& file) {
  return m_inner->writeValue(section, key, value, file);
}

// The members are already built here, so root and platform can be used. The folders come first
// because writeLanguageFile() and writeIni() write into configFolder.
WindowFixture::WindowFixture() {
  applicationFolder = makeFolder("app");
  configFolder = makeFolder("app/Kavrel_V100");
  makeFolder("app/Kavrel_V100/NLS");
  tempFolder = makeFolder("temp");
  templateFolder = makeFolder("templates");
  writeLanguageFile("Properties.txt");
  writeIni("[Sheetnames]\n");
  // The old service is passed to the wrapper before the assignment replaces it, so the wrapper
  // forwards to the real one and not to itself.
  platform.services.files = std::make_shared<OwnTempFolder>(platform.services.files, tempFolder);
  // Kept as a member as well, so that a test can still set failingSection after the form has been
  // created.
  profile = std::make_shared<FailingProfile>(platform.services.profile);
  platform.services.profile = profile;
  // The host begins without an instance. The callback creates one when the host asks for it and
  // keeps it in edgeSim, so a test can look into what the program started.
  host = std::make_shared<edgesim::InProcessHost>(nullptr, [this] {
    edgesim::Options options;
    options.clipboard = platform.clipboard;
    edgeSim = std::make_shared<edgesim::Instance>(options);
    // The list is replaced as a whole, so the program's own entry has to be named again.
    listProcesses({"Sorvane_V100", "EdgeSim"});
    return edgeSim;
  });
  globals::reset();
  resetLog();
  // Exactly one entry for the program: two would make the start take itself for a second copy.
  listProcesses({"Sorvane_V100"});
}

// The form goes first, while the host, the services and the globals are still in their working
// state.
WindowFixture::~WindowFixture() {
  form.reset();
  globals::reset();
  resetLog();
}

// Builds the text without reading the file, so it must follow the pattern of writeLanguageFile().
// A key "k" with inserts "a" and "b" gives "k a|b"; without inserts it is the bare key.
std::string WindowFixture::nls(const std::string& key, const std::vector<std::string>& inserts) {
  std::string text = key;
  for (std::size_t i = 0; i < inserts.size(); ++i)
    text += (i == 0 ? " " : "|") + inserts[i];
  return text;
}

void WindowFixture::writeFile(const std::string& path, const std::string& content) {
  // Binary mode keeps CR LF and LF as given on every platform. The folder must already exist, as
  // the stream creates only the file.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

std::string WindowFixture::readFile(const std::string& path) const {
  // A missing file yields an empty string, which is why logLines() is empty when there is no log.
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string WindowFixture::makeFolder(const std::string& relative) {
  const std::string path = root + native("/" + relative);
  // Creates missing parents too and accepts a folder that already exists, so the calls may
  // overlap.
  fs::create_directories(path);
  return path;
}

void WindowFixture::writeIni(const std::string& content) {
  writeFile(configFolder + native("/Sorvane.ini"), content);
}

void WindowFixture::removeIni() {
  fs::remove(configFolder + native("/Sorvane.ini"));
}

void WindowFixture::writeLanguageFile(const std::string& relative, const std::vector<std::string>& omitted,
                                      const std::string& extra) {
  // The extra lines stand before the generated ones. A test that supplies its own text for a key
  // also lists that key in omitted, so that it appears only once.
  std::string content = "[Inserts]\n" + extra;
  for (const auto& [keyText, inserts] : allLanguageKeys) {
    const std::string key = keyText;
    if (std::find(omitted.begin(), omitted.end(), key) != omitted.end()) continue;
    std::string value = key;
    // A key with two inserts gets the value "key \(0)|\(1)". Once the placeholders are filled this
    // equals what nls() returns for the same key.
    for (int i = 0; i < inserts; ++i)
      value += (i == 0 ? " \\(" : "|\\(") + std::to_string(i) + ")";
    content += key + "=" + value + "\n";
  }
  writeFile(configFolder + native("/") + relative, content);
}

void WindowFixture::storeSettings(const std::string& lastPath, const std::string& normalTemplate,
                                  const std::string& exchangeBy) {
  // Section and key names must match those the program uses and those in storedSetting(), or the
  // load would find nothing.
  platform.settings->save("Sorvane", "PathAndTemplate", "LastPath", lastPath);
  platform.settings->save("Sorvane", "PathAndTemplate", "NormalTemplate", normalTemplate);
  platform.settings->save("Sorvane", "PathAndTemplate", "ExchangeBy", exchangeBy);
}

std::string WindowFixture::storedSetting(const std::string& key) {
  // The default text tells a setting that was never written from one stored as empty.
  return platform.settings->get("Sorvane", "PathAndTemplate", key, "<absent>");
}

void WindowFixture::start(const std::string& commandLine) {
  // The new form replaces the one of an earlier start(), while toolkit and settings stay, so a
  // test can load the window several times.
  form = std::make_unique<frmVorlagenAuswahl>(platform.services, host,
                                              WindowEnvironment{applicationFolder, commandLine, 1, 0, 0});
  window().run(*form);
}

std::shared_ptr<edgesim::Instance> WindowFixture::runEdgeSim() {
  edgesim::Options options;
  options.clipboard = platform.clipboard;
  edgeSim = std::make_shared<edgesim::Instance>(options);
  // This host is given the instance from the beginning and no callback. It replaces the
  // constructor's host, so call this before start(), which hands the host to the form.
  host = std::make_shared<edgesim::InProcessHost>(edgeSim);
  listProcesses({"Sorvane_V100", "EdgeSim"});
  return edgeSim;
}

void WindowFixture::listProcesses(const std::vector<std::string>& names) {
  // Replaces the list instead of adding to it. A name given twice makes two entries, which the
  // second-copy tests need.
  platform.processes->entries().clear();
  for (const std::string& name : names)
    platform.processes->add(name);
}

void WindowFixture::useTemplate(const std::string& json, const std::string& name) {
  templateFile = templateFolder + native("/") + name;
  writeFile(templateFile, json);
  // Must follow start(), because loading fills both boxes from the settings.
  window().setText("frmPath", templateFolder);
  window().setText("frmNormal", name);
}

std::string WindowFixture::startWithTemplateAndDraft() {
  // EdgeSim comes before the window so that the form gets its host, and the template after the
  // window so that the boxes keep their text. Both drafts use the sheet name A3 and differ only in
  // the frame text, which shows whether an exchange took place.
  runEdgeSim();
  start();
  useTemplate(draftJson({{"A3", 31, "new frame"}}));
  const std::string draft = makeFolder("drawings") + native("/Plan.dft");
  writeFile(draft, draftJson({{"A3", 31, "old frame"}}));
  return draft;
}

std::vector<std::string> WindowFixture::logLines() const {
  std::vector<std::string> lines;
  const std::string content = readFile(logPath());
  std::size_t begin = 0;
  // Each step continues two characters behind the last CR LF. The content "\r\nA\r\n" gives an
  // empty line and "A".
  for (auto end = content.find("\r\n"); end != std::string::npos; end = content.find("\r\n", begin)) {
    lines.push_back(content.substr(begin, end - begin));
    begin = end + 2;
  }
  // Adds a last line without an ending; a log that closes with CR LF gets no empty line at its
  // end.
  if (begin < content.size()) lines.push_back(content.substr(begin));
  return lines;
}

bool WindowFixture::logExists() const {
  return fs::exists(logPath());
}

std::string WindowFixture::logPath() const {
  return tempFolder + native("/Sorvane.log");
}

std::vector<std::string> WindowFixture::messageTexts() const {
  std::vector<std::string> texts;
  for (const auto& shown : platform.window->messages())
    texts.push_back(shown.request.text);
  return texts;
}

std::string WindowFixture::date() {
  return platform.services.locale->formatDate(platform.clock->now());
}

std::string WindowFixture::time() {
  return platform.services.locale->formatTime(platform.clock->now());
}

// Names and texts go into the JSON as they are, so they must not contain quotes or backslashes.
std::string draftJson(const std::vector<TestSheet>& backgrounds, const std::string& templateName) {
  std::string background;
  for (const TestSheet& sheet : backgrounds) {
    if (!background.empty()) background += ",";
    background += R"({"name": ")" + sheet.name + R"(", "form": )" + std::to_string(sheet.form) +
                  R"(, "width": 0.42, "height": 0.297, "layers": [{"name": "Default", "show": true}],)" +
                  R"( "objects": [{"kind": "text", "text": ")" + sheet.text +
                  R"(", "visible": true, "layer": "Default", "geometry": [0.1, 0.1]}]})";
  }
  // With no backgrounds the working sheet refers to an empty name and the background list stays
  // empty.
  const std::string first = backgrounds.empty() ? std::string() : backgrounds.front().name;
  return R"({"edgesim": 1, "type": 2, "units": "mm", "properties": [{"name": "SummaryInformation",)"
         R"( "properties": [{"name": "Template", "id": 7, "value": ")" +
         templateName +
         R"("}]}, {"name": "Custom", "properties": []}], "blocks": [], "sections": {)"
         R"("working": [{"name": "Sheet1", "background": ")" +
         first +
         R"(", "form": 31, "width": 0.42, "height": 0.297, "layers": [{"name": "Default", "show": true}],)"
         R"( "objects": []}], "background": [)" +
         background + R"(]}, "activeSheet": "Sheet1"})";
}
