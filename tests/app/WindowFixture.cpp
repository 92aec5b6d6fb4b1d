#include "WindowFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ServiceError.h"
#include "run/RunGlobals.h"
#include "support/Functions.h"
#include "tests/common/ForwardingFileSystem.h"
#include "tests/support/LanguageKeys.h"

using sorvane_tests::native;

namespace {

namespace fs = std::filesystem;

// A file opened for appending on a disk that has room for `room` more writes (none left when it is 0;
// a negative room never runs out).
class FillingFile : public platform::AppendFile {
 public:
  FillingFile(std::unique_ptr<platform::AppendFile> inner, std::shared_ptr<int> room)
      : m_inner(std::move(inner)), m_room(std::move(room)) {}
  void write(std::string_view bytes) override {
    if (*m_room == 0) throw platform::ServiceError(platform::errors::ioError, "No space left on device");
    if (*m_room > 0) --*m_room;
    m_inner->write(bytes);
  }
  void close() override { m_inner->close(); }

 private:
  std::unique_ptr<platform::AppendFile> m_inner;
  std::shared_ptr<int> m_room;
};

// The real file system with a temporary folder of the test's own, so that parallel tests never share
// a log, and a disk that may fill up.
class OwnTempFolder : public sorvane_tests::ForwardingFileSystem {
 public:
  OwnTempFolder(std::shared_ptr<platform::FileSystem> inner, std::string temp, std::shared_ptr<int> room)
      : ForwardingFileSystem(std::move(inner)), m_temp(std::move(temp)), m_room(std::move(room)) {}
  std::string tempFolder() override { return m_temp; }
  std::unique_ptr<platform::AppendFile> openForAppend(const std::string& path) override {
    return std::make_unique<FillingFile>(ForwardingFileSystem::openForAppend(path), m_room);
  }

 private:
  std::string m_temp;
  std::shared_ptr<int> m_room;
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

WindowFixture::WindowFixture() {
  applicationFolder = makeFolder("app");
  configFolder = makeFolder("app/Kavrel_V100");
  makeFolder("app/Kavrel_V100/NLS");
  tempFolder = makeFolder("temp");
  templateFolder = makeFolder("templates");
  writeLanguageFile("Properties.txt");
  writeIni("[Sheetnames]\n");
  platform.services.files = std::make_shared<OwnTempFolder>(platform.services.files, tempFolder, m_diskRoom);
  profile = std::make_shared<FailingProfile>(platform.services.profile);
  platform.services.profile = profile;
  host = std::make_shared<edgesim::InProcessHost>(nullptr, [this] {
    edgesim::Options options;
    options.clipboard = platform.clipboard;
    edgeSim = std::make_shared<edgesim::Instance>(options);
    listProcesses({"Sorvane_V100", "EdgeSim"});
    return edgeSim;
  });
  globals::reset();
  resetLog();
  listProcesses({"Sorvane_V100"});
}

// The form goes first, while the host, the services and the globals are still in their working
// state.
WindowFixture::~WindowFixture() {
  form.reset();
  globals::reset();
  resetLog();
}

std::string WindowFixture::nls(const std::string& key, const std::vector<std::string>& inserts) {
  return echoedText(key, inserts);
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

void WindowFixture::fillDiskAfter(int writes) {
  *m_diskRoom = writes;
}

void WindowFixture::writeIni(const std::string& content) {
  writeFile(configFolder + native("/Sorvane.ini"), content);
}

void WindowFixture::removeIni() {
  fs::remove(configFolder + native("/Sorvane.ini"));
}

void WindowFixture::writeLanguageFile(const std::string& relative, const std::vector<std::string>& omitted,
                                      const std::string& extra) {
  writeFile(configFolder + native("/" + relative), "[Inserts]\n" + extra + echoingLanguageTexts(omitted));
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
