#include "run/ProgramStart.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/Factory.h"
#include "platform/ServiceError.h"
#include "run/RunGlobals.h"
#include "support/Functions.h"
#include "support/Text.h"
#include "support/clsFileString.h"
#include "support/clsNlsConv.h"
#include "support/clsSystem3.h"

namespace {

std::string separator() {
  return std::string(1, platform::folderSeparator());
}

}  // namespace

ProgramStart::ProgramStart(platform::Services services) : m_services(std::move(services)) {}

std::string ProgramStart::configurationFolder(const std::string& applicationFolder,
                                              const std::string& versionDigits) {
  return applicationFolder + separator() + "Kavrel_V" + versionDigits;
}

std::string ProgramStart::versionDigits() {
  return std::to_string(SORVANE_VERSION_MAJOR) + std::to_string(SORVANE_VERSION_MINOR) +
         std::to_string(SORVANE_VERSION_REVISION);
}

void ProgramStart::setConfigurationFolder(const std::string& folder) const {
  globals::sKonfigPfad = folder;
  globals::sIniDatei = folder + separator() + "Sorvane.ini";
}

std::shared_ptr<clsNlsConv> ProgramStart::languageTexts(std::string& error) const {
  auto texts = std::make_shared<clsNlsConv>(globals::sKonfigPfad, m_services);
  error = texts->getErr();
  if (!error.empty()) texts.reset();
  return texts;
}

bool ProgramStart::isLanguageCode(const std::string& argument) {
  return text::length(argument) == 5 && text::mid(argument, 2, 1) == "_";
}

bool ProgramStart::languageFileExists(const std::string& code) const {
  const bool safe = !code.empty() && std::all_of(code.begin(), code.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
  return safe && m_services.files->fileExists(globals::sKonfigPfad + separator() + "NLS" + separator() +
                                              code + ".txt");
}

void ProgramStart::createSystemObjects() const {
  globals::objSystem = std::make_shared<clsSystem3>(m_services);
  globals::objFso = std::make_unique<clsFileString>(m_services);
}

bool ProgramStart::iniMissing() const {
  globals::bIniFehlt = !globals::objFso->existiertDatei(globals::sIniDatei);
  return globals::bIniFehlt;
}

bool ProgramStart::secondCopyRunning() const {
  return globals::objSystem->liefereProzessAnzahl("Sorvane*") >= 2;
}

void ProgramStart::placeLog(clsFileString& files) const {
  try {
    globals::sLogDatei = files.ermittleTempVerzeichnis() + separator() + "Sorvane.log";
  } catch (const platform::ServiceError& error) {
    setLogUnavailable(error.number(), error.description());
    throw;
  }
}

void ProgramStart::deleteEarlierLog(clsFileString& files) const {
  if (globals::objFso->existiertDatei(globals::sLogDatei)) files.loescheDatei(globals::sLogDatei);
}
