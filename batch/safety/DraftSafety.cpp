#include "batch/safety/DraftSafety.h"

#include <chrono>

#include "batch/reports/BatchReporting.h"
#include "exchange/clsSolidEdgeDraft.h"
#include "platform/ServiceError.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace {

std::string joined(const std::vector<std::string>& texts) {
  std::string result;
  for (const std::string& text : texts)
    result += (result.empty() ? "" : "; ") + text;
  return result;
}

}  // namespace

DraftSafety::DraftSafety(SafetyOptions options, platform::Services services, BatchReporting& reporting,
                         std::function<std::uint32_t()> applicationProcessId)
    : m_options(std::move(options)),
      m_services(std::move(services)),
      m_reporting(reporting),
      m_applicationProcessId(std::move(applicationProcessId)) {
  if (m_options.backupFolder)
    m_backup = std::make_unique<DraftBackup>(*m_options.backupFolder, *m_services.files);
  if (m_options.journal) m_journal = std::make_unique<RunJournal>(*m_options.journal, *m_services.files);
  m_watchdog = std::make_unique<ApplicationWatchdog>([this] { endApplication(); });
}

DraftSafety::~DraftSafety() = default;

bool DraftSafety::takes(const std::string& path) {
  if (!m_journal) return true;
  if (m_options.retryFailed ? m_journal->failedBefore(path) : !m_journal->finished(path)) return true;
  DraftRecord record;
  record.path = path;
  record.status = DraftStatus::Skipped;
  record.byJournal = true;
  record.message = m_options.retryFailed ? "not failed in the journal" : "done in an earlier run (journal)";
  m_reporting.draftDone(record);
  return false;
}

void DraftSafety::connecting() {
  m_processId = 0;
  m_takenInPass = 0;
  m_lost = false;
  m_watchdog->clear();
  timeTheApplication();
}

bool DraftSafety::connected() {
  m_watchdog->disarm();
  m_lost = m_watchdog->fired();
  if (m_lost)
    m_reporting.note("the CAD application did not answer within " + std::to_string(m_options.timeoutSeconds) +
                     " s while the run connected to it and was ended");
  return !m_lost;
}

void DraftSafety::startPass(const clsSolidEdgeDraft* objDraft, solidedge::Variant application,
                            const std::string& templatePath) {
  m_objDraft = objDraft;
  m_application = std::move(application);
  m_processId = applicationProcessId();
  m_templatePath = templatePath;
  m_lost = false;
  m_doneInPass = false;
  m_watchdog->clear();
  if (m_options.verify) m_verifier = std::make_unique<DraftVerifier>(m_application, templatePath);
  // Opening the template counts as a step too: an application that hangs there is ended as well.
  timeTheApplication();
  // A run that was ended (killed) may have left the template open in the application, its objects marked
  // and its sheets switched, and nothing but a journal would tell: every run meets the template as it is
  // on disk. Nothing unsaved is lost that the run would keep: it closes the template without saving at
  // its end anyway.
  closeIfOpen(templatePath);
}

void DraftSafety::endPass() {
  // An application lost before any draft (while the template opened, say) is lost as well.
  if (!m_lost && !applicationAnswers()) m_lost = true;
  m_watchdog->disarm();
  if (m_watchdog->fired()) m_lost = true;
  m_verifier.reset();
  m_objDraft = nullptr;
  m_application = solidedge::Variant();
}

void DraftSafety::endApplication() {
  // While connecting, the host knows the application's process as soon as it has reached it.
  const std::uint32_t id = m_processId != 0 ? m_processId : applicationProcessId();
  if (id != 0) m_services.processes->terminate(id, 1);
}

std::uint32_t DraftSafety::applicationProcessId() const {
  return m_applicationProcessId ? m_applicationProcessId() : 0;
}

DraftGuard::Go DraftSafety::beforeOpening(const std::string& path) {
  if (m_lost) return Go::EndRun;
  ++m_takenInPass;
  m_checkedBeforeOpening = path;
  // The application may hold the draft already, unsaved changes and all (a killed run leaves its
  // document half changed). The exchange would take that document instead of the file, so it never
  // gets one: what the journal shows a killed run began is closed unsaved, anything else is refused.
  // The time runs on: what opens the draft next is the application's work too.
  timeTheApplication();
  if (m_journal && m_journal->interrupted(path)) closeIfOpen(path);
  // The template is open for the run itself; the exchange refuses it as the template.
  if (m_services.files->sameFile(path, m_templatePath) || !isOpen(path)) return Go::Exchange;
  m_watchdog->disarm();
  passOver(path, "open in Solid Edge: a document already open is not exchanged; close it and run again");
  timeTheApplication();
  return Go::PassOver;
}

DraftGuard::Go DraftSafety::beforeDraft(const std::string& path) {
  if (m_checkedBeforeOpening != path) {
    if (const Go go = beforeOpening(path); go != Go::Exchange) return go;
  }
  m_checkedBeforeOpening.clear();
  m_watchdog->disarm();
  if (m_journal) {
    try {
      m_journal->begin(path);
    } catch (const platform::ServiceError& error) {
      m_reporting.note("the journal line of " + path + " could not be written: " + error.description());
    }
  }
  m_current = Current{};
  m_current.path = path;
  try {
    m_current.before = FileFingerprint::of(m_services.files->readFile(path));
  } catch (const platform::ServiceError&) {
    // The exchange reports a draft it cannot open; there is nothing to keep a copy of.
    timeTheApplication();
    return Go::Exchange;
  }
  if (m_backup) {
    try {
      m_current.backup = m_backup->secure(path, m_current.before);
    } catch (const BackupFailure& failure) {
      passOver(path, failure.what());
      timeTheApplication();
      return Go::PassOver;
    }
  }
  timeTheApplication();
  // The check after the save compares the sheets the exchange leaves alone with these. A document open
  // now is one the run opened itself (the filter's), from the file: it stays open for the exchange.
  if (m_verifier) {
    try {
      m_current.sheetsBefore = m_verifier->sheetsBefore(path, isOpen(path));
    } catch (const solidedge::Failure& failure) {
      m_current.sheetsUnread = failure.description();
    }
  }
  return Go::Exchange;
}

void DraftSafety::afterDraft(const std::string& path) {
  const DraftOutcome& outcome = m_objDraft->lastOutcome();
  const bool lostInExchange = m_watchdog->fired() || !applicationAnswers();
  // The check of the saved draft is part of the draft's time.
  const bool check = !lostInExchange && m_verifier && outcome.saved && !outcome.failed;
  std::vector<std::string> differences;
  if (check) {
    try {
      if (m_current.sheetsBefore)
        differences = m_verifier->differences(path, recordOf(outcome, false), *m_current.sheetsBefore);
      else
        differences.push_back("the draft could not be read before the exchange: " + m_current.sheetsUnread);
    } catch (const solidedge::Failure& failure) {
      differences.push_back("the saved draft could not be checked: " + failure.description());
    }
  }
  // Lost during the check: the next draft goes to a new application.
  const bool lostInCheck = check && !applicationAnswers();
  m_watchdog->disarm();
  m_lost = lostInExchange || lostInCheck || m_watchdog->fired();
  if (lostInExchange) {
    const std::string how =
        m_watchdog->fired()
            ? "did not answer within " + std::to_string(m_options.timeoutSeconds) + " s and was ended"
            : "was lost";
    m_current.failure = "the CAD application " + how + "; " + stateOnDisk(path);
  } else if (!differences.empty()) {
    m_current.failure = "check after the save: " + joined(differences) + "; " + putBack(path);
  }
}

void DraftSafety::amend(DraftRecord& record) {
  if (record.path == m_current.path) {
    if (m_current.failure) {
      record.status = DraftStatus::Failed;
      record.message =
          record.message.empty() ? *m_current.failure : record.message + "; " + *m_current.failure;
    }
    if (m_current.backup)
      record.message += (record.message.empty() ? "" : "; ") + ("backup " + m_current.backup->path);
  }
  if (record.status == DraftStatus::Changed || record.status == DraftStatus::Unchanged) m_doneInPass = true;
  const bool backedUp = record.path == m_current.path && m_current.backup;
  journal(record.path, record.status, backedUp ? m_current.backup->path : std::string());
}

void DraftSafety::recorded() {
  timeTheApplication();
}

void DraftSafety::timeTheApplication() {
  m_watchdog->arm(std::chrono::seconds(m_options.timeoutSeconds));
}

void DraftSafety::closeIfOpen(const std::string& path) {
  solidedge::ignoreFailure([&] {
    if (const solidedge::Variant document = openDocument(path); !document.isNothing())
      document.call("Close", false);
  });
}

bool DraftSafety::isOpen(const std::string& path) {
  bool open = false;
  solidedge::ignoreFailure([&] { open = !openDocument(path).isNothing(); });
  return open;
}

solidedge::Variant DraftSafety::openDocument(const std::string& path) {
  for (const solidedge::Variant& document :
       m_application.get(solidedge::ids::application::Documents).items()) {
    if (m_services.files->sameFile(document.get("FullName").asText(), path)) return document;
  }
  return solidedge::Variant();
}

bool DraftSafety::applicationAnswers() {
  try {
    m_application.get(solidedge::ids::application::Version);
    return true;
  } catch (const solidedge::Failure&) {
    return false;
  }
}

// A save replaces the file at once, so the file is either as it was or the whole saved draft.
std::string DraftSafety::stateOnDisk(const std::string& path) {
  try {
    if (FileFingerprint::of(m_services.files->readFile(path)) == m_current.before)
      return "the file is unchanged";
  } catch (const platform::ServiceError& error) {
    return "the file cannot be read: " + error.description();
  }
  return "the file was saved before; " + putBack(path);
}

std::string DraftSafety::putBack(const std::string& path) {
  if (!m_current.backup) return "no backup to put back";
  try {
    m_backup->restore(path, *m_current.backup);
    return "the backup " + m_current.backup->path + " was put back";
  } catch (const BackupFailure& failure) {
    return failure.what();
  }
}

void DraftSafety::passOver(const std::string& path, const std::string& why) {
  DraftRecord record;
  record.path = path;
  record.status = DraftStatus::Failed;
  record.message = why;
  m_reporting.draftDone(record);
  journal(path, DraftStatus::Failed);
}

void DraftSafety::journal(const std::string& path, DraftStatus status, const std::string& backup) {
  if (!m_journal) return;
  try {
    m_journal->append(path, status, backup);
  } catch (const platform::ServiceError& error) {
    m_reporting.note("the journal line of " + path + " could not be written: " + error.description());
  }
}
