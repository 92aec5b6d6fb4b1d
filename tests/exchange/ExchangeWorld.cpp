#include "ExchangeWorld.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "solidedge/SolidEdgeGlobals.h"
#include "solidedge/automation/ObjectModelIds.h"
#include "support/Functions.h"

ExchangeWorld::ExchangeWorld(const std::string& versionText, std::int32_t commandLatencyMilliseconds)
    : m_logPath(folder.file("Sorvane.log")) {
  edgesim::Options options;
  options.versionText = versionText;
  options.clipboard = platform.clipboard;
  options.clock = platform.clock;
  options.commandLatencyMilliseconds = commandLatencyMilliseconds;
  instance = std::make_shared<edgesim::Instance>(options);
  m_host = std::make_shared<edgesim::InProcessHost>(instance);

  nls = std::make_shared<clsNlsConv>(std::string(SORVANE_TEST_DATA) + "/config", platform.services);
  system = std::make_shared<clsSystem3>(platform.services);
  reconnect();

  resetLog();
  configureLog({platform.services.files, [](const std::string&) {}});
  oeffneLog(m_logPath);
}

void ExchangeWorld::reconnect() {
  // The new engine keeps the matching mode, which a run gives once.
  const bool byForm = engine && engine->getPerFormnummer();
  engine.reset();
  engine = std::make_unique<clsSolidEdgeDraft>(m_host, platform.services);
  engine->setNls(nls);
  engine->setSystem(system);
  engine->setObserver(observer);
  engine->setPerFormnummer(byForm);
  engine->setSeHauptversion(globals::lSeHauptversion);  // as the run's set-up gives it
}

ExchangeWorld::~ExchangeWorld() {
  // The engine goes while the log is still open; as a member it would otherwise outlive this body
  // and the closed log.
  engine.reset();
  schliesseLog();
  resetLog();
}

solidedge::Variant ExchangeWorld::open(const std::string& path) {
  instance->openDocument(path);
  return solidedge::Variant(instance->application()).get(solidedge::ids::application::ActiveDocument);
}

solidedge::Variant ExchangeWorld::takeTemplate(const std::string& path) {
  const solidedge::Variant vorlage = open(path);
  engine->setTemplate(vorlage);
  engine->getNewBlocks(vorlage);
  return vorlage;
}

std::string ExchangeWorld::withFolderPlaceholder(std::string text) const {
  const auto replaceAll = [&text](const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contained `from` could
    // not loop forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  };
  // The longer form has to go first. Replacing the bare folder first would leave the platform's
  // separator behind, so on Windows "<dir>\a.dft" would come out instead of "<dir>/a.dft".
  replaceAll(folder.path() + platform::folderSeparator(), "<dir>/");
  replaceAll(folder.path(), "<dir>");
  return text;
}

std::vector<std::string> ExchangeWorld::logLines() {
  // The log is closed for the read and opened again on the same path, so a test can go on logging
  // afterwards.
  schliesseLog();
  std::string content = readFile(m_logPath);
  oeffneLog(m_logPath);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final CRLF adds no empty line: "a\r\n" gives just "a", since start reaches 3, the size. Text
  // after the last CRLF still counts as a line.
  while (start < content.size()) {
    std::size_t end = content.find("\r\n", start);
    if (end == std::string::npos) end = content.size();
    lines.push_back(withFolderPlaceholder(content.substr(start, end - start)));
    start = end + 2;
  }
  return lines;
}
