#include "batch/BatchSession.h"

#include "batch/reports/BatchReporting.h"
#include "batch/reports/ConsoleObserver.h"
#include "batch/safety/RunFiles.h"
#include "batch/selection/DraftFilter.h"
#include "exchange/clsSolidEdgeDraft.h"
#include "platform/Unicode.h"
#include "run/BatchFolders.h"
#include "run/RunGlobals.h"
#include "run/SheetNames.h"
#include "run/report/DraftRecord.h"
#include "run/report/SheetPictures.h"
#include "solidedge/clsSolidEdge.h"
#include "support/Functions.h"
#include "support/Text.h"
#include "support/clsFileString.h"
#include "support/clsNlsConv.h"
#include "support/clsPPStrings.h"
#include "support/clsSystem3.h"

BatchSession::BatchSession(const BatchOptions& options, const BatchEnvironment& environment)
    : options(options),
      environment(environment),
      services(environment.services),
      progress(*environment.errors, progressMode()) {}

BatchSession::~BatchSession() {
  globals::objDraft.reset();
  globals::objSolidEdge.reset();
  globals::objFso.reset();
  globals::objSystem.reset();
}

ProgressDisplay::Mode BatchSession::progressMode() const {
  if (options.quiet) return ProgressDisplay::Mode::Quiet;
  return environment.errorsAreTerminal ? ProgressDisplay::Mode::Terminal : ProgressDisplay::Mode::Lines;
}

int BatchSession::say(const Stop& stop) {
  progress.note(stop.message);
  return stop.status;
}

std::optional<Stop> BatchSession::prepareDrafts() {
  if (globals::objSystem->liefereProzessAnzahl("Edge*") >= 2)
    return Stop{batchExit::cannotStart, objNls->text("modMain.multSE")};
  objIni = std::make_unique<clsPPStrings>(services.profile);
  sRepl = {SheetNamePair{}};
  if (!globals::bPerFormnummer) {
    std::string sMeldung;
    if (!leseBlattnamen(*objIni, globals::sIniDatei, *objNls, sRepl, sMeldung)) {
      schreibeLog(sMeldung);
      return Stop{batchExit::cannotStart, sMeldung};
    }
  }
  BatchFolders folders(services, *objNls, *observer);
  if (entries.empty()) {
    if (!folders.leseOrdnerListe(*objIni, globals::sIniDatei, globals::bIniFehlt))
      return Stop{batchExit::cannotStart, folders.sMeldung};
  } else if (!folders.leseEintraege(entries)) {
    return Stop{batchExit::cannotStart, "no draft files in the paths given"};
  }
  filter = std::make_unique<DraftFilter>(options.filters, folders.sEintraege, services);
  colDateien = newPathList();
  std::size_t backups = 0;
  for (const std::string& path : *folders.colDateien) {
    if (auto clash = runFiles->ownFileOptionOf(path))
      return Stop{batchExit::usage, *clash + ": " + path + " is a draft of the run"};
    if (runFiles->inBackupFolder(path)) {
      ++backups;
    } else if (takes(path)) {
      colDateien->add(path);  // each path once already
    }
  }
  if (backups > 0)
    reporting->noteInReport(std::to_string(backups) + " files in the backup folder " +
                            *options.safety.backupFolder + " left out: backups are no drafts of the run");
  reporting->start({colDateien->begin(), colDateien->end()});
  // A path to a draft taken by another path is named by the shard that takes the draft; a second path
  // to a backup is a backup too, left out with it.
  std::size_t passedOver = 0;
  for (const FileCollection::SameFile& same : folders.gleicheDateien()) {
    if (!takes(same.takenPath) || runFiles->inBackupFolder(same.takenPath)) continue;
    reporting->passedOver(same.path, same.takenPath);
    ++passedOver;
  }
  if (passedOver > 0)
    reporting->noteInReport(std::to_string(passedOver) + (passedOver == 1 ? " path" : " paths") +
                            " passed over: the same file as a path taken before");
  return std::nullopt;
}

bool BatchSession::takes(const std::string& path) const {
  return !options.shard || options.shard->takes(path);
}

bool BatchSession::passedOverByFile(const std::string& path) {
  const auto why = filter->passOverByFile(path);
  if (!why) return false;
  DraftRecord record;
  record.path = path;
  record.status = DraftStatus::Skipped;
  record.byFilter = true;
  record.message = *why;
  reporting->draftDone(record);
  return true;
}

bool BatchSession::nameReachesTheApplication(const std::string& path) {
  if (platform::isValidUtf8(path)) return true;
  DraftRecord record;
  record.path = path;
  record.status = DraftStatus::Failed;
  record.message = "the file name is not valid UTF-8; the CAD application cannot open it";
  reporting->draftDone(record);
  return false;
}

void BatchSession::answerWarning() {
  const std::string warning = objNls->text("modMain.warnExch", {std::string("\r\n")});
  reporting->answered(text::trimBlanks(warning), "OK");
}

std::uint32_t BatchSession::applicationProcessId() const {
  return environment.applicationProcessId ? environment.applicationProcessId() : 0;
}

void BatchSession::endApplication() {
  if (const std::uint32_t id = applicationProcessId(); id != 0) services.processes->terminate(id, 1);
}

clsFileString& BatchSession::fileString() {
  if (!m_fileString) m_fileString = std::make_unique<clsFileString>(services);
  return *m_fileString;
}
