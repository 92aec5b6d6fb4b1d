/*
 * Sets up the language texts and the log for each test. The log is shared by the whole process, so
 * it is reset both before and after a test.
 */
#include "RunFixture.h"

#include <filesystem>

#include "support/Functions.h"

RunFixture::RunFixture() {
  const std::string config = makeFolder("config");
  sorvane_tests::writeFile(config + native("/Properties.txt"), "[Inserts]\n" + echoingLanguageTexts());
  texts = std::make_shared<clsNlsConv>(config, platform.services);
  resetLog();
  configureLog({platform.services.files, [](const std::string&) {}});
  oeffneLog(m_logFile);
}

RunFixture::~RunFixture() {
  // Closed before the members are destroyed, among them the temporary folder that holds the log
  // file.
  schliesseLog();
  resetLog();
}

std::string RunFixture::makeFolder(const std::string& relative) {
  const std::string path = root + native("/" + relative);
  std::filesystem::create_directories(path);
  return path;
}

void RunFixture::writeIni(const std::string& content) {
  sorvane_tests::writeFile(iniFile, content);
}

std::vector<std::string> RunFixture::logLines() {
  // Closed so that the written text is in the file, then reopened for further logging.
  schliesseLog();
  const std::string text = sorvane_tests::readFile(m_logFile);
  oeffneLog(m_logFile);
  std::vector<std::string> lines;
  std::size_t begin = 0;
  // Text after the last CR LF is not returned; "a\r\n\r\n" gives "a" and an empty line.
  for (auto end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", begin)) {
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 2;
  }
  return lines;
}
