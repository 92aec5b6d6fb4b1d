#include "batch/ExchangePasses.h"

#include <exception>

#include "batch/UnattendedApplication.h"
#include "batch/reports/BatchReporting.h"
#include "batch/reports/ConsoleObserver.h"
#include "batch/safety/DraftSafety.h"
#include "batch/selection/DraftFilter.h"
#include "batch/selection/FilterGuard.h"
#include "exchange/clsSolidEdgeDraft.h"
#include "run/DocumentProcessing.h"
#include "run/DraftCreation.h"
#include "run/ProgramStart.h"
#include "run/RunGlobals.h"
#include "run/RunPreparation.h"
#include "run/report/SheetPictures.h"
#include "solidedge/SkipOnFailure.h"
#include "solidedge/clsSolidEdge.h"
#include "support/Functions.h"
#include "support/clsFileString.h"
#include "support/clsNlsConv.h"
#include "support/clsPPStrings.h"

ExchangePasses::ExchangePasses(BatchSession& session) : m_session(session) {}

// The run's exchange object holds the guards' drafts: it goes first.
ExchangePasses::~ExchangePasses() {
  globals::objDraft.reset();
  globals::objSolidEdge.reset();
}

std::optional<Stop> ExchangePasses::run() {
  openLog();
  std::optional<Stop> stop = exchangeRun();
  endLog();
  return stop;
}

void ExchangePasses::openLog() {
  // The log of an earlier program start goes, as the window's start-up deletes it.
  solidedge::ignoreFailure(
      [&] { ProgramStart(m_session.services).deleteEarlierLog(m_session.fileString()); });
  oeffneLog(globals::sLogDatei);
  const platform::LocalTime now = m_session.services.clock->now();
  globals::sSubData = {m_session.services.locale->formatDate(now),
                       m_session.services.locale->formatTime(now)};
  schreibeLogKopf(*m_session.objNls, globals::sSubData, globals::bPerFormnummer);
  schreibeLog(m_session.objNls->text("modMain.logUseTempl", {globals::sVorlagenDatei}));
}

void ExchangePasses::endLog() {
  const platform::LocalTime now = m_session.services.clock->now();
  schreibeLog(m_session.objNls->text("modMain.endLogMsg", {m_session.services.locale->formatDate(now),
                                                           m_session.services.locale->formatTime(now)}));
  globals::objDraft.reset();
  globals::objSolidEdge.reset();
  m_session.objIni.reset();
  schliesseLog();
  if (const auto reason = logWriteFailure())
    m_session.progress.note(m_session.objNls->text("modMain.logIncomplete", {globals::sLogDatei, *reason}));
}

// Made once the drafts stand, so that a run stopped before has written no journal.
std::optional<Stop> ExchangePasses::makeSafety() {
  try {
    m_safety =
        std::make_unique<DraftSafety>(m_session.options.safety, m_session.services, *m_session.reporting,
                                      [this] { return m_session.applicationProcessId(); });
  } catch (const std::exception& error) {
    return Stop{batchExit::cannotStart, "--journal: " + std::string(error.what())};
  }
  m_session.observer->amendRecords([this](DraftRecord& record) {
    if (m_session.pictures) m_session.pictures->amend(record, false);
    m_safety->amend(record);
  });
  m_session.observer->afterRecords([this] { m_safety->recorded(); });
  return std::nullopt;
}

std::optional<Stop> ExchangePasses::exchangeRun() {
  if (auto stop = m_session.prepareDrafts()) return stop;
  if (auto stop = makeSafety()) return stop;
  m_session.answerWarning();
  std::shared_ptr<PathList> drafts = newPathList();
  for (const std::string& path : *m_session.colDateien) {
    if (!m_session.passedOverByFile(path) && m_session.nameReachesTheApplication(path) &&
        m_safety->takes(path))
      drafts->add(path, path);
  }
  if (m_session.filter->readsProperties())
    m_filterGuard = std::make_unique<FilterGuard>(*m_session.filter, *m_safety, *m_session.reporting,
                                                  m_session.services.files, [this] { m_safety->recorded(); });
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
    m_session.progress.note("the CAD application was lost; a new one is started for the drafts left");
  }
  return stopOfProcessing(m_session.observer->status());
}

// One exchange over the drafts with one application, found or started.
std::optional<Stop> ExchangePasses::exchangePass(const PathList& drafts) {
  globals::objDraft.reset();
  globals::objSolidEdge.reset();
  std::string sMeldung;
  // Both connections make calls (the first ones of a found application); a hang there is timed too.
  // Once the application was ended, the second would start another one.
  m_safety->connecting();
  globals::objDraft =
      erstelleDraft(m_session.environment.host, m_session.services,
                    {m_session.bCpyCust, m_session.bRepCust, globals::bPerFormnummer, m_session.objNls,
                     globals::objSystem, m_session.observer, m_session.exchangeSettings},
                    sMeldung);
  solidedge::Variant application;
  if (globals::objDraft && !m_safety->applicationEnded()) {
    globals::objSolidEdge = std::make_unique<clsSolidEdge>(m_session.environment.host, m_session.services);
    application = globals::objSolidEdge->liefereSolidEdgeApplication();
  }
  if (!m_safety->connected()) {
    globals::objSolidEdge.reset();
    globals::objDraft.reset();
    return std::nullopt;
  }
  if (!globals::objDraft) return Stop{batchExit::cannotStart, sMeldung};
  globals::objDraft->setRenameSheets(m_session.options.renameSheets);
  m_session.observer->watch(globals::objDraft.get());
  globals::objDraft->setStageObserver(m_session.pictures);

  DocumentProcessing::Run run;
  run.sVorlagenDatei = globals::sVorlagenDatei;
  run.bAutoRun = true;
  globals::bAutoRun = true;
  run.bCpyCust = m_session.bCpyCust;
  run.bRepCust = m_session.bRepCust;
  run.guard = m_filterGuard ? static_cast<DraftGuard*>(m_filterGuard.get()) : m_safety.get();
  m_safety->startPass(globals::objDraft.get(), application, globals::sVorlagenDatei);
  if (m_filterGuard) m_filterGuard->startPass(application, globals::sVorlagenDatei);
  {
    const UnattendedApplication unattended(application);
    DocumentProcessing processing(*globals::objDraft, *globals::objSolidEdge, *m_session.objNls,
                                  *m_session.observer);
    processing.verarbeiteDokumente(run, drafts, m_session.sRepl);
  }
  m_safety->endPass();
  m_session.observer->watch(nullptr);
  return std::nullopt;
}

// The processing ends early only at its checks of the template or at a failure: before the first
// draft nothing started; after it the run failed.
std::optional<Stop> ExchangePasses::stopOfProcessing(const std::string& status) {
  if (m_session.reporting->done() == m_session.reporting->total()) return std::nullopt;
  const std::string why = status.empty() ? "the run ended early; see " + globals::sLogDatei : status;
  if (m_session.reporting->done() == 0) return Stop{batchExit::cannotStart, why};
  return Stop{batchExit::draftsFailed, why};
}
