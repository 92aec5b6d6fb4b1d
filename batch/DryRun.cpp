#include "batch/DryRun.h"

#include <chrono>
#include <exception>

#include "batch/DraftPlanner.h"
#include "batch/UnattendedApplication.h"
#include "batch/reports/BatchReporting.h"
#include "batch/safety/ApplicationWatchdog.h"
#include "batch/selection/DraftFilter.h"
#include "run/RunGlobals.h"
#include "run/report/DraftRecord.h"
#include "run/report/SheetPictures.h"
#include "solidedge/SkipOnFailure.h"
#include "solidedge/automation/ObjectModelIds.h"
#include "solidedge/clsSolidEdge.h"
#include "support/clsNlsConv.h"

std::optional<Stop> DryRun::planRun() {
  if (auto stop = m_session.prepareDrafts()) return stop;
  // The time limit covers the dry run's calls too. An application that stops answering is ended, and
  // the plan stops there: it changed nothing, so there is nothing to take up with a new one.
  ApplicationWatchdog watchdog([this] { m_session.endApplication(); });
  std::optional<Stop> stop;
  try {
    stop = planWithTheApplication(watchdog);
  } catch (const solidedge::Failure&) {
    // Any call to the application ended fails; one that failed otherwise is the run's failure.
    if (!watchdog.fired()) throw;
  }
  if (watchdog.fired())
    stop = Stop{m_session.reporting->done() == 0 ? batchExit::cannotStart : batchExit::draftsFailed,
                "the CAD application did not answer within " +
                    std::to_string(m_session.options.safety.timeoutSeconds) +
                    " s and was ended; the plan stops"};
  return stop;
}

// Each step of the application starts its time anew.
void DryRun::timeTheApplication(ApplicationWatchdog& watchdog) const {
  watchdog.arm(std::chrono::seconds(m_session.options.safety.timeoutSeconds));
}

std::optional<Stop> DryRun::planWithTheApplication(ApplicationWatchdog& watchdog) {
  timeTheApplication(watchdog);
  clsSolidEdge connection(m_session.environment.host, m_session.services);
  const solidedge::Variant application = connection.liefereSolidEdgeApplication();
  if (watchdog.fired()) return std::nullopt;
  if (application.isNothing())
    return Stop{batchExit::cannotStart, "Error during init of clsSolidEdgeDraft: " + connection.getError()};
  const UnattendedApplication unattended(application);
  DraftPlanner planner(
      application, m_session.services.directories,
      {globals::bPerFormnummer, m_session.bCpyCust, m_session.bRepCust, m_session.options.renameSheets},
      m_session.filter->readsProperties() ? m_session.filter.get() : nullptr);
  const bool templateWasOpen = planner.isOpen(globals::sVorlagenDatei);
  const solidedge::Variant objVorlage = connection.liefereSolidEdgeDraftDokument(globals::sVorlagenDatei);
  if (objVorlage.isNothing())
    return Stop{
        batchExit::cannotStart,
        m_session.objNls->text("modMain.noOpenTempl", {globals::sVorlagenDatei, connection.getError()})};
  std::optional<Stop> stop;
  try {
    stop = planDrafts(planner, objVorlage, watchdog);
  } catch (const std::exception& error) {
    stop = Stop{batchExit::cannotStart, "the template could not be read: " + std::string(error.what())};
  }
  if (!watchdog.fired()) {
    timeTheApplication(watchdog);
    planner.closeLastDraft();
  }
  if (!templateWasOpen && !watchdog.fired()) {
    timeTheApplication(watchdog);
    solidedge::ignoreFailure([&] { objVorlage.call(solidedge::ids::draft::Close, false); });
  }
  return stop;
}

std::optional<Stop> DryRun::planDrafts(DraftPlanner& planner, const solidedge::Variant& objVorlage,
                                       ApplicationWatchdog& watchdog) {
  if (!planner.takeTemplate(objVorlage, globals::sVorlagenDatei, m_session.sRepl))
    return Stop{batchExit::cannotStart, m_session.objNls->text("modMain.noSheetsMatch")};
  if (globals::bPerFormnummer && planner.hasDuplicateForms()) {
    m_session.reporting->answered(m_session.objNls->text("modmain.DupFormsTerm"), "No");
    return Stop{batchExit::cannotStart, "the template has background sheets of one form number"};
  }
  m_session.answerWarning();
  planner.noteOpenDocuments();
  if (m_session.pictures) {
    m_session.pictures->takeTemplate(objVorlage);
    planner.setStageObserver(m_session.pictures);
  }
  for (const std::string& path : *m_session.colDateien) {
    if (watchdog.fired()) break;
    if (m_session.passedOverByFile(path) || !m_session.nameReachesTheApplication(path)) continue;
    timeTheApplication(watchdog);
    DraftRecord record = recordOf(planner.plan(path, m_session.sRepl), true);
    if (m_session.pictures) m_session.pictures->amend(record, true);
    m_session.reporting->draftDone(record);
  }
  return std::nullopt;
}
