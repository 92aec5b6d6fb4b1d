#include "batch/BatchStart.h"

#include <exception>
#include <filesystem>

#include "batch/reports/BatchReporting.h"
#include "batch/reports/ConsoleObserver.h"
#include "batch/safety/RunFiles.h"
#include "batch/selection/PathArguments.h"
#include "platform/Factory.h"
#include "platform/PathText.h"
#include "run/CommandSettings.h"
#include "run/ProgramStart.h"
#include "run/RunGlobals.h"
#include "run/RunPreparation.h"
#include "run/StoredSettings.h"
#include "run/report/SheetPictures.h"
#include "support/Functions.h"
#include "support/Text.h"
#include "support/clsFileString.h"
#include "support/clsNlsConv.h"
#include "support/clsPPStrings.h"

namespace fs = std::filesystem;

std::string BatchStart::separator() const {
  return std::string(1, platform::folderSeparator());
}

std::optional<Stop> BatchStart::start() {
  globals::reset();
  const ProgramStart start(m_session.services);
  start.setConfigurationFolder(m_session.options.configFolder.value_or(ProgramStart::configurationFolder(
      m_session.environment.applicationFolder, ProgramStart::versionDigits())));
  std::string error;
  m_session.objNls = start.languageTexts(error);
  if (!m_session.objNls)
    return Stop{batchExit::cannotStart, "no configuration in " + globals::sKonfigPfad + ": " + error};
  if (m_session.options.language) {
    if (!start.languageFileExists(*m_session.options.language))
      return Stop{batchExit::usage, "--lang: no language file NLS" + separator() +
                                        *m_session.options.language + ".txt in " + globals::sKonfigPfad};
    m_session.objNls->setLang(*m_session.options.language);
  }
  configureLog(
      {m_session.services.files, [this](const std::string& message) { m_session.progress.note(message); }});
  start.createSystemObjects();
  start.iniMissing();

  if (auto stop = readArguments()) return stop;
  takeSettings();
  if (auto stop = readCommands()) return stop;
  if (auto stop = checkTemplate()) return stop;
  if (start.secondCopyRunning()) return Stop{batchExit::cannotStart, m_session.objNls->text("modMain.Run")};
  if (!m_session.options.dryRun) start.placeLog(m_session.fileString());
  if (m_session.options.pictures) {
    try {
      m_session.pictures = std::make_shared<SheetPictures>(*m_session.options.pictures, m_session.services);
    } catch (const std::exception& error) {
      return Stop{batchExit::cannotStart, "--pictures: " + std::string(error.what())};
    }
  }
  BatchReporting::OpenReport report;
  if (m_session.options.report) {
    if (auto stop = checkReportPlace(*m_session.options.report)) return stop;
    report = [this, path = *m_session.options.report] {
      return openReport(path, m_session.reporting->summary());
    };
  }
  m_session.reporting = std::make_unique<BatchReporting>(std::move(report), m_session.progress, runSummary());
  m_session.observer = std::make_shared<ConsoleObserver>(*m_session.reporting);
  return std::nullopt;
}

// The report is made only once the run has started; a place where it can never be made stops the run
// before it starts.
std::optional<Stop> BatchStart::checkReportPlace(const std::string& report) const {
  const std::string folder = platform::pathText(platform::fileSystemPath(absolutePath(report)).parent_path());
  if (m_session.services.files->folderExists(report))
    return Stop{batchExit::cannotStart, "the report " + report + " cannot be written: it is a folder"};
  if (!m_session.services.files->folderExists(folder))
    return Stop{batchExit::cannotStart,
                "the report " + report + " cannot be written: there is no folder " + folder};
  return std::nullopt;
}

// What the report says of the run before its first draft.
RunSummary BatchStart::runSummary() const {
  RunSummary summary;
  summary.dryRun = m_session.options.dryRun;
  summary.templatePath = globals::sVorlagenDatei;
  summary.options.push_back(globals::bPerFormnummer ? "--by-form" : "--by-name");
  if (m_session.bCpyCust)
    summary.options.push_back(m_session.bRepCust ? "--copy-custom replace" : "--copy-custom skip");
  if (m_session.options.dryRun) summary.options.push_back("--dry-run");
  if (m_session.options.shard)
    summary.options.push_back("--shard " + std::to_string(m_session.options.shard->k) + "/" +
                              std::to_string(m_session.options.shard->n));
  const SafetyOptions& safety = m_session.options.safety;
  if (safety.backupFolder) summary.options.push_back("--backup " + *safety.backupFolder);
  if (safety.verify) summary.options.push_back("--verify");
  if (safety.journal) summary.options.push_back("--journal " + *safety.journal);
  if (safety.retryFailed) summary.options.push_back("--retry-failed");
  if (m_session.options.pictures) summary.options.push_back("--pictures " + *m_session.options.pictures);
  const platform::LocalTime now = m_session.services.clock->now();
  summary.started =
      m_session.services.locale->formatDate(now) + " " + m_session.services.locale->formatTime(now);
  if (m_session.options.pictures) summary.picturesFolder = *m_session.options.pictures;
  return summary;
}

std::optional<Stop> BatchStart::readArguments() {
  std::vector<std::string> given = m_session.options.paths;
  if (m_session.options.listFile) {
    try {
      const auto listed =
          readPathList(*m_session.options.listFile, *m_session.services.files, *m_session.environment.input);
      given.insert(given.end(), listed.begin(), listed.end());
    } catch (const std::exception& error) {
      return Stop{batchExit::usage, "--list: " + std::string(error.what())};
    }
  }
  std::string missing;
  m_session.entries = pathEntries(given, *m_session.services.files, missing);
  if (!missing.empty()) return Stop{batchExit::usage, "no such file or folder: " + missing};
  m_session.runFiles = std::make_unique<RunFiles>(m_session.options, *m_session.services.files);
  if (auto clash = m_session.runFiles->clash(m_session.entries)) return Stop{batchExit::usage, *clash};
  if (given.empty() && globals::bIniFehlt && !m_session.options.checkApplication)
    return Stop{batchExit::cannotStart, "no paths given and no configuration file " + globals::sIniDatei};
  return std::nullopt;
}

// [Commands] of Sorvane.ini, checked before anything is opened; --pause for the exchange's pauses.
std::optional<Stop> BatchStart::readCommands() {
  clsPPStrings ini(m_session.services.profile);
  std::string sMeldung;
  if (!leseBefehle(ini, globals::sIniDatei, *m_session.objNls, m_session.exchangeSettings, sMeldung))
    return Stop{batchExit::cannotStart, sMeldung};
  if (m_session.options.pauseSeconds)
    m_session.exchangeSettings.pauseSeconds = *m_session.options.pauseSeconds;
  return std::nullopt;
}

// Unset options take the window's stored choices; custom properties are copied only when asked.
void BatchStart::takeSettings() {
  const StoredSettings stored = StoredSettings::read(*m_session.services.settings);
  globals::bPerFormnummer = m_session.options.byForm.value_or(stored.exchangeBy == 1);
  if (m_session.options.templateFile) {
    const fs::path file = platform::fileSystemPath(absolutePath(*m_session.options.templateFile));
    globals::sVorlagenPfad = platform::pathText(file.parent_path());
    globals::sVorlagenName = platform::pathText(file.filename());
  } else {
    globals::sVorlagenPfad = text::trimBlanks(stored.lastPath);
    globals::sVorlagenName = text::trimBlanks(stored.normalTemplate);
  }
  m_session.bCpyCust = m_session.options.copyCustom.has_value();
  m_session.bRepCust = m_session.options.copyCustom == BatchOptions::CopyCustom::Replace;
}

std::optional<Stop> BatchStart::checkTemplate() {
  std::string sMeldung;
  const TemplateInput wrong = pruefeVorlage(*globals::objFso, *m_session.objNls, globals::sVorlagenPfad,
                                            globals::sVorlagenName, globals::sVorlagenDatei, sMeldung);
  if (wrong == TemplateInput::None) return std::nullopt;
  return Stop{batchExit::cannotStart, "no template: " + sMeldung};
}
