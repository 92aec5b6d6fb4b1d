#include "RunFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/Functions.h"

RunFixture::RunFixture() {
  const std::string config = makeFolder("config");
  writeFile(config + "/Properties.txt", "[Inserts]\n" + echoingLanguageTexts());
  texts = std::make_shared<clsNlsConv>(config, platform.services);
  resetLog();
  configureLog({platform.services.files, [](const std::string&) {}});
  oeffneLog(m_logFile);
}

RunFixture::~RunFixture() {
  schliesseLog();
  resetLog();
}

std::string RunFixture::makeFolder(const std::string& relative) {
  const std::string path = root + "/" + relative;
  std::filesystem::create_directories(path);
  return path;
}

void RunFixture::writeFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

void RunFixture::writeIni(const std::string& content) {
  writeFile(iniFile, content);
}

std::vector<std::string> RunFixture::logLines() {
  schliesseLog();
  std::stringstream content;
  content << std::ifstream(m_logFile, std::ios::binary).rdbuf();
  oeffneLog(m_logFile);
  std::vector<std::string> lines;
  const std::string text = content.str();
  std::size_t begin = 0;
  for (auto end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", begin)) {
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 2;
  }
  return lines;
}
