#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "batch/safety/ApplicationWatchdog.h"
#include "batch/safety/DraftBackup.h"
#include "batch/safety/DraftVerifier.h"
#include "batch/safety/RunJournal.h"
#include "batch/safety/SafetyOptions.h"
#include "platform/Services.h"
#include "run/DraftGuard.h"
#include "run/report/DraftRecord.h"
#include "solidedge/automation/Automation.h"

class BatchReporting;
class clsSolidEdgeDraft;

// The guards of a batch around each draft: a draft the application has open already is never exchanged
// from that open state; a verified backup before the exchange may save it (a draft
// without one is not given to the exchange), a time limit after which the CAD application is ended, a
// check of the saved draft that puts the backup back when it fails, and the journal line once the
// draft's record is final. A draft during which the application was lost is failed, its file checked
// (and put back from its backup where it changed), and the exchange stops so that the batch can start a
// new application for the drafts left. The time limit runs only while the application works for the
// run (connecting to it, opening the template, each draft with its check, closing the template): the batch's
// own work in between (journal, report, backup copies, putting a backup back) never counts against the
// application.
class DraftSafety : public DraftGuard {
 public:
  // `applicationProcessId`: the process id of the application the run reached last (0: unknown, and an
  // application that stops answering is not ended). Throws ServiceError when the journal cannot be read
  // or opened.
  DraftSafety(SafetyOptions options, platform::Services services, BatchReporting& reporting,
              std::function<std::uint32_t()> applicationProcessId);
  ~DraftSafety() override;

  // Whether the run takes the draft at all, by the journal of earlier runs; the ones it passes over
  // are reported as skipped.
  bool takes(const std::string& path);

  // The run connects to the application (attaching or starting it) for the next pass: under the time
  // limit too, so an application that hangs there is ended. False when it was: the application is lost.
  void connecting();
  // Whether the time limit has ended the application since connecting() began.
  bool applicationEnded() const { return m_watchdog->fired(); }
  bool connected();
  // One exchange over one application.
  void startPass(const clsSolidEdgeDraft* objDraft, solidedge::Variant application,
                 const std::string& templatePath);
  void endPass();
  // Whether the application was lost (ended by the time limit or gone) in the last pass.
  bool applicationLost() const { return m_lost; }
  // Ends the application of the last pass (or the one being connected to), by its process id.
  void endApplication();
  // Whether a draft was changed or unchanged (done) in the last pass.
  bool draftDoneInPass() const { return m_doneInPass; }
  // How many drafts the last pass took, whatever became of them: a pass takes its drafts in the order of
  // its list, each once, so these are the first of that list and the rest are left for the next pass.
  std::size_t takenInPass() const { return m_takenInPass; }

  Go beforeOpening(const std::string& path) override;
  Go beforeDraft(const std::string& path) override;
  void afterDraft(const std::string& path) override;
  // Adds what the guards found to the record of the draft just done, and writes its journal line.
  void amend(DraftRecord& record);
  // The draft's record is reported: what the application does next (the next draft, or closing the
  // template after the last) is timed again.
  void recorded();

 private:
  struct Current {
    std::string path;
    FileFingerprint before;
    std::optional<SecuredCopy> backup;
    std::optional<std::string> failure;                 // why the guards fail the draft
    std::optional<DraftVerifier::Sheets> sheetsBefore;  // with --verify, read before the exchange
    std::string sheetsUnread;                           // else why they could not be read
  };

  bool applicationAnswers();
  std::uint32_t applicationProcessId() const;
  void timeTheApplication();
  // Closes the document of `path` without saving when the application has it open.
  void closeIfOpen(const std::string& path);
  // Whether the application has the document of `path` open; false when it cannot tell.
  bool isOpen(const std::string& path);
  // The application's document of `path`, or nothing. Throws Failure.
  solidedge::Variant openDocument(const std::string& path);
  std::string stateOnDisk(const std::string& path);
  std::string putBack(const std::string& path);
  void passOver(const std::string& path, const std::string& why);
  void journal(const std::string& path, DraftStatus status, const std::string& backup = {});

  SafetyOptions m_options;
  platform::Services m_services;
  BatchReporting& m_reporting;
  std::unique_ptr<DraftBackup> m_backup;
  std::unique_ptr<RunJournal> m_journal;
  std::unique_ptr<DraftVerifier> m_verifier;
  std::unique_ptr<ApplicationWatchdog> m_watchdog;
  const clsSolidEdgeDraft* m_objDraft = nullptr;
  solidedge::Variant m_application;
  std::function<std::uint32_t()> m_applicationProcessId;
  std::uint32_t m_processId = 0;  // of the pass; 0 while connecting
  std::string m_templatePath;
  std::string m_checkedBeforeOpening;  // the draft whose beforeOpening came first
  std::size_t m_takenInPass = 0;
  Current m_current;
  bool m_lost = false;
  bool m_doneInPass = false;
};
