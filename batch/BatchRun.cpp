#include "batch/BatchRun.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/StoredSettings.h"
#include "app/globals.h"
#include "batch/ApplicationCheck.h"
#include "batch/ApplicationWatchdog.h"
#include "batch/BatchReporting.h"
#include "batch/ConsoleObserver.h"
#include "batch/DraftPlanner.h"
#include "batch/DraftSafety.h"
#include "batch/FilterGuard.h"
#include "batch/PathArguments.h"
#include "batch/RunFiles.h"
#include "batch/TerminalText.h"
#include "batch/UnattendedApplication.h"
#include "exchange/clsSolidEdgeDraft.h"
#include "platform/Factory.h"
#include "platform/PathText.h"
#include "platform/Unicode.h"
#include "run/BatchFolders.h"
#include "run/CommandSettings.h"
#include "run/DocumentProcessing.h"
#include "run/DraftCreation.h"
#include "run/RunPreparation.h"
#include "run/SheetNames.h"
#include "run/report/SheetPictures.h"
#include "solidedge/ObjectModelIds.h"
#include "solidedge/clsSolidEdge.h"
#include "support/Functions.h"
#include "support/Text.h"
#include "support/clsFileString.h"
#include "support/clsNlsConv.h"
#include "support/clsPPStrings.h"
#include "support/clsSystem3.h"

namespace {

namespace fs = std::filesystem;

// A run that cannot go on, with the exit status and what to say.
struct Stop {
  int status;
  std::string message;
};

class BatchProgram {
 public:
  BatchProgram(const BatchOptions& options, const BatchEnvironment& environment)
      : m_options(options),
        m_environment(environment),
        m_services(environment.services),
        m_errors(*environment.errors),
        m_progress(m_errors, progressMode()) {}
  BatchProgram(const BatchProgram&) = delete;
  BatchProgram& operator=(const BatchProgram&) = delete;

  ~BatchProgram() {
    globals::objDraft.reset();
    globals::objSolidEdge.reset();
    globals::objFso.reset();
    globals::objSystem.reset();
  }

  int run() {
    if (auto stop = start()) return say(*stop);
    if (m_options.checkApplication) return checkRun();
    std::optional<Stop> stop;
    if (m_options.dryRun) {
      stop = planRun();
    } else {
      openLog();
      stop = exchangeRun();
      endLog();
    }
    if (m_reporting) m_reporting->finish(!stop || stop->status == batchExit::draftsFailed);
    if (stop) return say(*stop);
    return m_reporting && m_reporting->anyFailedOrRefused() ? batchExit::draftsFailed : batchExit::done;
  }

 private:
  ProgressDisplay::Mode progressMode() const {
    if (m_options.quiet) return ProgressDisplay::Mode::Quiet;
    return m_environment.errorsAreTerminal ? ProgressDisplay::Mode::Terminal : ProgressDisplay::Mode::Lines;
  }

  int say(const Stop& stop) {
    m_progress.note(stop.message);
    return stop.status;
  }

  std::string separator() const { return std::string(1, platform::folderSeparator()); }

  // ---- Start: configuration, language, settings, template, the paths, the one copy ----

  std::optional<Stop> start() {
    globals::reset();
    globals::sKonfigPfad = m_options.configFolder.value_or(m_environment.applicationFolder + separator() +
                                                           "Kavrel_V" + versionDigits());
    globals::sIniDatei = globals::sKonfigPfad + separator() + "Sorvane.ini";
    m_objNls = std::make_shared<clsNlsConv>(globals::sKonfigPfad, m_services);
    if (!m_objNls->getErr().empty())
      return Stop{batchExit::cannotStart,
                  "no configuration in " + globals::sKonfigPfad + ": " + m_objNls->getErr()};
    if (m_options.language) {
      if (!languageFileExists(*m_options.language))
        return Stop{batchExit::usage, "--lang: no language file NLS" + separator() + *m_options.language +
                                          ".txt in " + globals::sKonfigPfad};
      m_objNls->setLang(*m_options.language);
    }
    configureLog({m_services.files, [this](const std::string& message) { m_progress.note(message); }});
    globals::objSystem = std::make_shared<clsSystem3>(m_services);
    globals::objFso = std::make_unique<clsFileString>(m_services);
    globals::bIniFehlt = !globals::objFso->existiertDatei(globals::sIniDatei);

    if (auto stop = readArguments()) return stop;
    takeSettings();
    if (auto stop = readCommands()) return stop;
    if (auto stop = checkTemplate()) return stop;
    if (globals::objSystem->liefereProzessAnzahl("Sorvane*") >= 2)
      return Stop{batchExit::cannotStart, m_objNls->text("modMain.Run")};
    if (!m_options.dryRun) {
      globals::sLogDatei = fileString().ermittleTempVerzeichnis() + separator() + "Sorvane.log";
    }
    if (m_options.pictures) {
      try {
        m_pictures = std::make_shared<SheetPictures>(*m_options.pictures, m_services);
      } catch (const std::exception& error) {
        return Stop{batchExit::cannotStart, "--pictures: " + std::string(error.what())};
      }
    }
    BatchReporting::OpenReport report;
    if (m_options.report) {
      if (auto stop = checkReportPlace(*m_options.report)) return stop;
      report = [this, path = *m_options.report] { return openReport(path, m_reporting->summary()); };
    }
    m_reporting = std::make_unique<BatchReporting>(std::move(report), m_progress, runSummary());
    m_observer = std::make_shared<ConsoleObserver>(*m_reporting);
    return std::nullopt;
  }

  // Made once the drafts stand, so that a run stopped before has written no journal.
  std::optional<Stop> makeSafety() {
    try {
      m_safety = std::make_unique<DraftSafety>(m_options.safety, m_services, *m_reporting,
                                               [this] { return applicationProcessId(); });
    } catch (const std::exception& error) {
      return Stop{batchExit::cannotStart, "--journal: " + std::string(error.what())};
    }
    m_observer->amendRecords([this](DraftRecord& record) {
      if (m_pictures) m_pictures->amend(record, false);
      m_safety->amend(record);
    });
    m_observer->afterRecords([this] { m_safety->recorded(); });
    return std::nullopt;
  }

  // The report is made only once the run has started; a place where it can never be made stops the run
  // before it starts.
  std::optional<Stop> checkReportPlace(const std::string& report) const {
    const std::string folder =
        platform::pathText(platform::fileSystemPath(absolutePath(report)).parent_path());
    if (m_services.files->folderExists(report))
      return Stop{batchExit::cannotStart, "the report " + report + " cannot be written: it is a folder"};
    if (!m_services.files->folderExists(folder))
      return Stop{batchExit::cannotStart,
                  "the report " + report + " cannot be written: there is no folder " + folder};
    return std::nullopt;
  }

  // What the report says of the run before its first draft.
  RunSummary runSummary() const {
    RunSummary summary;
    summary.dryRun = m_options.dryRun;
    summary.templatePath = globals::sVorlagenDatei;
    summary.options.push_back(globals::bPerFormnummer ? "--by-form" : "--by-name");
    if (m_bCpyCust) summary.options.push_back(m_bRepCust ? "--copy-custom replace" : "--copy-custom skip");
    if (m_options.dryRun) summary.options.push_back("--dry-run");
    if (m_options.shard)
      summary.options.push_back("--shard " + std::to_string(m_options.shard->k) + "/" +
                                std::to_string(m_options.shard->n));
    const SafetyOptions& safety = m_options.safety;
    if (safety.backupFolder) summary.options.push_back("--backup " + *safety.backupFolder);
    if (safety.verify) summary.options.push_back("--verify");
    if (safety.journal) summary.options.push_back("--journal " + *safety.journal);
    if (safety.retryFailed) summary.options.push_back("--retry-failed");
    if (m_options.pictures) summary.options.push_back("--pictures " + *m_options.pictures);
    const platform::LocalTime now = m_services.clock->now();
    summary.started = m_services.locale->formatDate(now) + " " + m_services.locale->formatTime(now);
    if (m_options.pictures) summary.picturesFolder = *m_options.pictures;
    return summary;
  }

  static std::string versionDigits() {
    return std::to_string(SORVANE_VERSION_MAJOR) + std::to_string(SORVANE_VERSION_MINOR) +
           std::to_string(SORVANE_VERSION_REVISION);
  }

  bool languageFileExists(const std::string& code) const {
    const bool safe = !code.empty() && std::all_of(code.begin(), code.end(), [](unsigned char c) {
      return std::isalnum(c) || c == '_' || c == '-';
    });
    return safe && m_services.files->fileExists(globals::sKonfigPfad + separator() + "NLS" + separator() +
                                                code + ".txt");
  }

  clsFileString& fileString() {
    if (!m_fileString) m_fileString = std::make_unique<clsFileString>(m_services);
    return *m_fileString;
  }

  std::optional<Stop> readArguments() {
    std::vector<std::string> given = m_options.paths;
    if (m_options.listFile) {
      try {
        const auto listed = readPathList(*m_options.listFile, *m_services.files, *m_environment.input);
        given.insert(given.end(), listed.begin(), listed.end());
      } catch (const std::exception& error) {
        return Stop{batchExit::usage, "--list: " + std::string(error.what())};
      }
    }
    std::string missing;
    m_entries = pathEntries(given, *m_services.files, missing);
    if (!missing.empty()) return Stop{batchExit::usage, "no such file or folder: " + missing};
    m_runFiles = std::make_unique<RunFiles>(m_options, *m_services.files);
    if (auto clash = m_runFiles->clash(m_entries)) return Stop{batchExit::usage, *clash};
    if (given.empty() && globals::bIniFehlt && !m_options.checkApplication)
      return Stop{batchExit::cannotStart, "no paths given and no configuration file " + globals::sIniDatei};
    return std::nullopt;
  }

  // [Commands] of Sorvane.ini, checked before anything is opened; --pause for the exchange's pauses.
  std::optional<Stop> readCommands() {
    clsPPStrings ini(m_services.profile);
    std::string sMeldung;
    if (!leseBefehle(ini, globals::sIniDatei, *m_objNls, m_exchangeSettings, sMeldung))
      return Stop{batchExit::cannotStart, sMeldung};
    if (m_options.pauseSeconds) m_exchangeSettings.pauseSeconds = *m_options.pauseSeconds;
    return std::nullopt;
  }

  // Unset options take the window's stored choices; custom properties are copied only when asked.
  void takeSettings() {
    const StoredSettings stored = StoredSettings::read(*m_services.settings);
    globals::bPerFormnummer = m_options.byForm.value_or(stored.exchangeBy == 1);
    if (m_options.templateFile) {
      const fs::path file = platform::fileSystemPath(absolutePath(*m_options.templateFile));
      globals::sVorlagenPfad = platform::pathText(file.parent_path());
      globals::sVorlagenName = platform::pathText(file.filename());
    } else {
      globals::sVorlagenPfad = text::trimBlanks(stored.lastPath);
      globals::sVorlagenName = text::trimBlanks(stored.normalTemplate);
    }
    m_bCpyCust = m_options.copyCustom.has_value();
    m_bRepCust = m_options.copyCustom == BatchOptions::CopyCustom::Replace;
  }

  std::optional<Stop> checkTemplate() {
    std::string sMeldung;
    const TemplateInput wrong = pruefeVorlage(*globals::objFso, *m_objNls, globals::sVorlagenPfad,
                                              globals::sVorlagenName, globals::sVorlagenDatei, sMeldung);
    if (wrong == TemplateInput::None) return std::nullopt;
    return Stop{batchExit::cannotStart, "no template: " + sMeldung};
  }

  // ---- The log, as a Batch click writes it ----

  void openLog() {
    // The log of an earlier program start goes, as the window's start-up deletes it.
    solidedge::ignoreFailure([&] {
      if (globals::objFso->existiertDatei(globals::sLogDatei)) fileString().loescheDatei(globals::sLogDatei);
    });
    oeffneLog(globals::sLogDatei);
    const platform::LocalTime now = m_services.clock->now();
    globals::sSubData = {m_services.locale->formatDate(now), m_services.locale->formatTime(now)};
    schreibeLogKopf(*m_objNls, globals::sSubData, globals::bPerFormnummer);
    schreibeLog(m_objNls->text("modMain.logUseTempl", {globals::sVorlagenDatei}));
  }

  void endLog() {
    const platform::LocalTime now = m_services.clock->now();
    schreibeLog(m_objNls->text("modMain.endLogMsg",
                               {m_services.locale->formatDate(now), m_services.locale->formatTime(now)}));
    globals::objDraft.reset();
    globals::objSolidEdge.reset();
    m_objIni.reset();
    schliesseLog();
    if (const auto reason = logWriteFailure())
      m_progress.note(m_objNls->text("modMain.logIncomplete", {globals::sLogDatei, *reason}));
  }

  // ---- What both kinds of run share: Solid Edge's processes, the map, the drafts ----

  std::optional<Stop> prepareDrafts() {
    if (globals::objSystem->liefereProzessAnzahl("Edge*") >= 2)
      return Stop{batchExit::cannotStart, m_objNls->text("modMain.multSE")};
    m_objIni = std::make_unique<clsPPStrings>(m_services.profile);
    m_sRepl = {SheetNamePair{}};
    if (!globals::bPerFormnummer) {
      std::string sMeldung;
      if (!leseBlattnamen(*m_objIni, globals::sIniDatei, *m_objNls, m_sRepl, sMeldung)) {
        schreibeLog(sMeldung);
        return Stop{batchExit::cannotStart, sMeldung};
      }
    }
    BatchFolders folders(m_services, *m_objNls, *m_observer);
    if (m_entries.empty()) {
      if (!folders.leseOrdnerListe(*m_objIni, globals::sIniDatei, globals::bIniFehlt))
        return Stop{batchExit::cannotStart, folders.sMeldung};
    } else if (!folders.leseEintraege(m_entries)) {
      return Stop{batchExit::cannotStart, "no draft files in the paths given"};
    }
    m_filter = std::make_unique<DraftFilter>(m_options.filters, folders.sEintraege, m_services);
    m_colDateien = newPathList();
    std::size_t backups = 0;
    for (const std::string& path : *folders.colDateien) {
      if (auto clash = m_runFiles->ownFileOptionOf(path))
        return Stop{batchExit::usage, *clash + ": " + path + " is a draft of the run"};
      if (m_runFiles->inBackupFolder(path)) {
        ++backups;
      } else if (takes(path)) {
        m_colDateien->add(path);  // each path once already
      }
    }
    if (backups > 0)
      m_reporting->noteInReport(std::to_string(backups) + " files in the backup folder " +
                                *m_options.safety.backupFolder +
                                " left out: backups are no drafts of the run");
    m_reporting->start({m_colDateien->begin(), m_colDateien->end()});
    // A path to a draft taken by another path is named by the shard that takes the draft; a second path
    // to a backup is a backup too, left out with it.
    std::size_t passedOver = 0;
    for (const FileCollection::SameFile& same : folders.gleicheDateien()) {
      if (!takes(same.takenPath) || m_runFiles->inBackupFolder(same.takenPath)) continue;
      m_reporting->passedOver(same.path, same.takenPath);
      ++passedOver;
    }
    if (passedOver > 0)
      m_reporting->noteInReport(std::to_string(passedOver) + (passedOver == 1 ? " path" : " paths") +
                                " passed over: the same file as a path taken before");
    return std::nullopt;
  }

  bool takes(const std::string& path) const { return !m_options.shard || m_options.shard->takes(path); }

  // Reports the draft skipped when the filters of its path and time pass it over.
  bool passedOverByFile(const std::string& path) {
    const auto why = m_filter->passOverByFile(path);
    if (!why) return false;
    DraftRecord record;
    record.path = path;
    record.status = DraftStatus::Skipped;
    record.byFilter = true;
    record.message = *why;
    m_reporting->draftDone(record);
    return true;
  }

  // Solid Edge takes file names as UTF-16: a POSIX name whose bytes are not UTF-8 cannot reach it, and
  // the draft fails with that said rather than "File not found".
  bool nameReachesTheApplication(const std::string& path) {
    if (platform::isValidUtf8(path)) return true;
    DraftRecord record;
    record.path = path;
    record.status = DraftStatus::Failed;
    record.message = "the file name is not valid UTF-8; the CAD application cannot open it";
    m_reporting->draftDone(record);
    return false;
  }

  void answerWarning() {
    const std::string warning = m_objNls->text("modMain.warnExch", {std::string("\r\n")});
    m_reporting->answered(text::trimBlanks(warning), "OK");
  }

  // ---- The exchange ----

  std::optional<Stop> exchangeRun() {
    if (auto stop = prepareDrafts()) return stop;
    if (auto stop = makeSafety()) return stop;
    answerWarning();
    std::shared_ptr<PathList> drafts = newPathList();
    for (const std::string& path : *m_colDateien) {
      if (!passedOverByFile(path) && nameReachesTheApplication(path) && m_safety->takes(path))
        drafts->add(path, path);
    }
    if (m_filter->readsProperties())
      m_filterGuard = std::make_unique<FilterGuard>(*m_filter, *m_safety, *m_reporting, m_services.files,
                                                    [this] { m_safety->recorded(); });
    // A lost application is ended and a new one started for the drafts left, unless three in a row were
    // lost without a draft done.
    int restartsInARow = 0;
    while (true) {
      if (auto stop = exchangePass(*drafts)) return stop;
      if (!m_safety->applicationLost()) break;
      m_safety->endApplication();
      std::shared_ptr<PathList> left = newPathList();
      std::size_t position = 0;
      for (const std::string& path : *drafts) {
        if (position++ >= m_safety->takenInPass()) left->add(path, path);
      }
      drafts = left;
      if (drafts->count() == 0) break;
      restartsInARow = m_safety->draftDoneInPass() ? 1 : restartsInARow + 1;
      if (restartsInARow > maxRestartsInARow)
        return Stop{batchExit::cannotStart, "the CAD application was lost " +
                                                std::to_string(maxRestartsInARow) +
                                                " times in a row without a draft done; the run stops"};
      m_progress.note("the CAD application was lost; a new one is started for the drafts left");
    }
    return stopOfProcessing(m_observer->status());
  }

  static constexpr int maxRestartsInARow = 3;

  // One exchange over the drafts with one application, found or started.
  std::optional<Stop> exchangePass(const PathList& drafts) {
    globals::objDraft.reset();
    globals::objSolidEdge.reset();
    std::string sMeldung;
    // Both connections make calls (the first ones of a found application); a hang there is timed too.
    // Once the application was ended, the second would start another one.
    m_safety->connecting();
    globals::objDraft = erstelleDraft(
        m_environment.host, m_services,
        {m_bCpyCust, m_bRepCust, m_objNls, globals::objSystem, m_observer, m_exchangeSettings}, sMeldung);
    solidedge::Variant application;
    if (globals::objDraft && !m_safety->applicationEnded()) {
      globals::objSolidEdge = std::make_unique<clsSolidEdge>(m_environment.host, m_services);
      application = globals::objSolidEdge->liefereSolidEdgeApplication();
    }
    if (!m_safety->connected()) {
      globals::objSolidEdge.reset();
      globals::objDraft.reset();
      return std::nullopt;
    }
    if (!globals::objDraft) return Stop{batchExit::cannotStart, sMeldung};
    globals::objDraft->setRenameSheets(m_options.renameSheets);
    m_observer->watch(globals::objDraft.get());
    globals::objDraft->setStageObserver(m_pictures);

    DocumentProcessing::Run run;
    run.sVorlagenDatei = globals::sVorlagenDatei;
    run.bAutoRun = true;
    globals::bAutoRun = true;
    run.bCpyCust = m_bCpyCust;
    run.bRepCust = m_bRepCust;
    run.guard = m_filterGuard ? static_cast<DraftGuard*>(m_filterGuard.get()) : m_safety.get();
    m_safety->startPass(globals::objDraft.get(), application, globals::sVorlagenDatei);
    if (m_filterGuard) m_filterGuard->startPass(application, globals::sVorlagenDatei);
    {
      const UnattendedApplication unattended(application);
      DocumentProcessing processing(*globals::objDraft, *globals::objSolidEdge, *m_objNls, *m_observer);
      processing.verarbeiteDokumente(run, drafts, m_sRepl);
    }
    m_safety->endPass();
    m_observer->watch(nullptr);
    return std::nullopt;
  }

  std::uint32_t applicationProcessId() const {
    return m_environment.applicationProcessId ? m_environment.applicationProcessId() : 0;
  }

  // The processing ends early only at its checks of the template or at a failure: before the first
  // draft nothing started; after it the run failed.
  std::optional<Stop> stopOfProcessing(const std::string& status) {
    if (m_reporting->done() == m_reporting->total()) return std::nullopt;
    const std::string why = status.empty() ? "the run ended early; see " + globals::sLogDatei : status;
    if (m_reporting->done() == 0) return Stop{batchExit::cannotStart, why};
    return Stop{batchExit::draftsFailed, why};
  }

  // ---- The application check: every member and command a run uses, nothing of the user's changed ----

  int checkRun() {
    clsSolidEdge connection(m_environment.host, m_services);
    const solidedge::Variant application = connection.liefereSolidEdgeApplication();
    if (application.isNothing())
      return say(
          Stop{batchExit::cannotStart, "Error during init of clsSolidEdgeDraft: " + connection.getError()});
    const UnattendedApplication unattended(application);
    const std::vector<CheckRow> rows =
        checkApplication(connection, globals::sVorlagenDatei, m_services, m_exchangeSettings);
    if (m_environment.output) *m_environment.output << checkTable(rows) << std::flush;
    const bool allWork = std::all_of(rows.begin(), rows.end(), [](const CheckRow& row) { return row.works; });
    return allWork ? batchExit::done : batchExit::draftsFailed;
  }

  // ---- The dry run: the plan, nothing written ----

  std::optional<Stop> planRun() {
    if (auto stop = prepareDrafts()) return stop;
    // The time limit covers the dry run's calls too. An application that stops answering is ended, and
    // the plan stops there: it changed nothing, so there is nothing to take up with a new one.
    ApplicationWatchdog watchdog([this] { endApplication(); });
    std::optional<Stop> stop;
    try {
      stop = planWithTheApplication(watchdog);
    } catch (const solidedge::Failure&) {
      // Any call to the application ended fails; one that failed otherwise is the run's failure.
      if (!watchdog.fired()) throw;
    }
    if (watchdog.fired())
      stop = Stop{m_reporting->done() == 0 ? batchExit::cannotStart : batchExit::draftsFailed,
                  "the CAD application did not answer within " +
                      std::to_string(m_options.safety.timeoutSeconds) + " s and was ended; the plan stops"};
    return stop;
  }

  // Each step of the application starts its time anew.
  void timeTheApplication(ApplicationWatchdog& watchdog) const {
    watchdog.arm(std::chrono::seconds(m_options.safety.timeoutSeconds));
  }

  std::optional<Stop> planWithTheApplication(ApplicationWatchdog& watchdog) {
    timeTheApplication(watchdog);
    clsSolidEdge connection(m_environment.host, m_services);
    const solidedge::Variant application = connection.liefereSolidEdgeApplication();
    if (watchdog.fired()) return std::nullopt;
    if (application.isNothing())
      return Stop{batchExit::cannotStart, "Error during init of clsSolidEdgeDraft: " + connection.getError()};
    const UnattendedApplication unattended(application);
    DraftPlanner planner(application, m_services.files,
                         {globals::bPerFormnummer, m_bCpyCust, m_bRepCust, m_options.renameSheets},
                         m_filter->readsProperties() ? m_filter.get() : nullptr);
    const bool templateWasOpen = planner.isOpen(globals::sVorlagenDatei);
    const solidedge::Variant objVorlage = connection.liefereSolidEdgeDraftDokument(globals::sVorlagenDatei);
    if (objVorlage.isNothing())
      return Stop{batchExit::cannotStart,
                  m_objNls->text("modMain.noOpenTempl", {globals::sVorlagenDatei, connection.getError()})};
    std::optional<Stop> stop;
    try {
      stop = planDrafts(planner, objVorlage, watchdog);
    } catch (const std::exception& error) {
      stop = Stop{batchExit::cannotStart, "the template could not be read: " + std::string(error.what())};
    }
    if (!templateWasOpen && !watchdog.fired()) {
      timeTheApplication(watchdog);
      solidedge::ignoreFailure([&] { objVorlage.call(solidedge::ids::draft::Close, false); });
    }
    return stop;
  }

  std::optional<Stop> planDrafts(DraftPlanner& planner, const solidedge::Variant& objVorlage,
                                 ApplicationWatchdog& watchdog) {
    if (!planner.takeTemplate(objVorlage, globals::sVorlagenDatei, m_sRepl))
      return Stop{batchExit::cannotStart, m_objNls->text("modMain.noSheetsMatch")};
    if (globals::bPerFormnummer && planner.hasDuplicateForms()) {
      m_reporting->answered(m_objNls->text("modmain.DupFormsTerm"), "No");
      return Stop{batchExit::cannotStart, "the template has background sheets of one form number"};
    }
    answerWarning();
    planner.noteOpenDocuments();
    if (m_pictures) {
      m_pictures->takeTemplate(objVorlage);
      planner.setStageObserver(m_pictures);
    }
    for (const std::string& path : *m_colDateien) {
      if (watchdog.fired()) break;
      if (passedOverByFile(path) || !nameReachesTheApplication(path)) continue;
      timeTheApplication(watchdog);
      DraftRecord record = recordOf(planner.plan(path, m_sRepl), true);
      if (m_pictures) m_pictures->amend(record, true);
      m_reporting->draftDone(record);
    }
    return std::nullopt;
  }

  void endApplication() {
    if (const std::uint32_t id = applicationProcessId(); id != 0) m_services.processes->terminate(id, 1);
  }

  const BatchOptions& m_options;
  const BatchEnvironment& m_environment;
  platform::Services m_services;
  std::ostream& m_errors;
  ProgressDisplay m_progress;
  std::unique_ptr<BatchReporting> m_reporting;
  std::shared_ptr<clsNlsConv> m_objNls;
  std::unique_ptr<clsFileString> m_fileString;
  std::unique_ptr<clsPPStrings> m_objIni;
  std::vector<std::string> m_entries;
  std::unique_ptr<RunFiles> m_runFiles;
  SheetNameMap m_sRepl;
  std::shared_ptr<PathList> m_colDateien;
  bool m_bCpyCust = false;
  bool m_bRepCust = false;
  ExchangeSettings m_exchangeSettings;
  std::shared_ptr<ConsoleObserver> m_observer;
  std::unique_ptr<DraftSafety> m_safety;
  std::shared_ptr<SheetPictures> m_pictures;
  std::unique_ptr<DraftFilter> m_filter;
  std::unique_ptr<FilterGuard> m_filterGuard;  // when the filter reads properties
};

}  // namespace

int runBatch(const BatchOptions& options, const BatchEnvironment& environment) {
  BatchProgram program(options, environment);
  return program.run();
}

int runBatchProgram(const std::vector<std::string>& arguments,
                    const std::function<BatchConnection()>& connect) {
  const CommandLine line = readCommandLine(arguments);
  std::cout << line.output << std::flush;
  std::cerr << line.errors << std::flush;
  if (!line.options) return line.exitStatus;
  try {
    BatchEnvironment environment;
    BatchConnection connection = connect();
    environment.services = platform::createServices("Sorvane", connection.clipboardFolder);
    environment.host = std::move(connection.host);
    environment.applicationProcessId = std::move(connection.applicationProcessId);
    environment.applicationFolder = platform::executableFolder();
    environment.input = &std::cin;
    environment.output = &std::cout;
    environment.errors = &std::cerr;
    environment.errorsAreTerminal = platform::standardErrorIsTerminal();
    return runBatch(*line.options, environment);
  } catch (const std::exception& failure) {
    std::cerr << "SorvaneBatch: " << terminalText(failure.what()) << '\n';
  } catch (...) {
    std::cerr << "SorvaneBatch: an unknown failure ended the run\n";
  }
  return batchExit::cannotStart;
}
