#pragma once

#include <memory>
#include <string>

#include "platform/Services.h"

class clsFileString;
class clsNlsConv;

// The start-up steps that the window's load and SorvaneBatch's start share, on the program-wide run state
// (run/RunGlobals.h). Each program takes them in its own order and says a failure its own way.
class ProgramStart {
 public:
  explicit ProgramStart(platform::Services services);

  // Kavrel_V<digits> in the folder of the executable (digits: 1.0.0 -> "100").
  static std::string configurationFolder(const std::string& applicationFolder,
                                         const std::string& versionDigits);
  // This build's version digits.
  static std::string versionDigits();
  // globals::sKonfigPfad and the Sorvane.ini in it, globals::sIniDatei.
  void setConfigurationFolder(const std::string& folder) const;

  // The language texts of the configuration folder; none, with the reason in `error`, when they cannot
  // be read.
  std::shared_ptr<clsNlsConv> languageTexts(std::string& error) const;
  // A language code as the window takes it from its command line: five characters, "_" in the middle.
  static bool isLanguageCode(const std::string& argument);
  // The configuration folder has NLS/<code>.txt; a code that could leave the folder has none.
  bool languageFileExists(const std::string& code) const;

  // globals::objSystem and globals::objFso.
  void createSystemObjects() const;
  // Sets globals::bIniFehlt and returns it.
  bool iniMissing() const;
  // Another Sorvane (window or batch) runs beside this one.
  bool secondCopyRunning() const;
  // globals::sLogDatei: Sorvane.log in the user's temporary folder. Where there is none, the log's open
  // names that folder and why (the failure is thrown as well).
  void placeLog(clsFileString& files) const;
  // The log of an earlier program start goes.
  void deleteEarlierLog(clsFileString& files) const;

 private:
  platform::Services m_services;
};
