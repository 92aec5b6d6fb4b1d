#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "batch/ApplicationWatchdog.h"
#include "batch/DraftBackup.h"
#include "batch/DraftRecord.h"
#include "batch/DraftVerifier.h"
#include "batch/RunJournal.h"
#include "batch/SafetyOptions.h"
#include "platform/Services.h"
#include "run/DraftGuard.h"
#include "solidedge/automation/Automation.h"

class BatchReporting;
class clsSolidEdgeDraft;

// The guards of a batch around each draft: a verified backup before the exchange may save it (a draft
// without one is not given to the exchange), a time limit after which the CAD application is ended, a
// check of the saved draft that puts the backup back when it fails, and the journal line once the
// draft's record is final. A draft during which the application was lost is failed, its file checked
// (and put back from its backup where it changed), and the exchange stops so that the batch can start a
// new application for the drafts left. The time limit runs only while the application works for the
// run (opening the template, each draft with its check, closing the template): the batch's own work in
// between (journal, report, backup copies, putting a backup back) never counts against the application.
class DraftSafety : public DraftGuard {
 public:
  // Throws ServiceError when the journal cannot be read or opened.
  DraftSafety(SafetyOptions options, platform::Services services, BatchReporting& reporting);
  ~DraftSafety() override;

  // Whether the run takes the draft at all, by the journal of earlier runs; the ones it passes over
  // are reported as skipped.
  bool takes(const std::string& path);

  // One exchange over one application, of process `processId` (0: unknown).
  void startPass(const clsSolidEdgeDraft* objDraft, solidedge::Variant application, std::uint32_t processId,
                 const std::string& templatePath);
  void endPass();
  // Whether the application was lost (ended by the time limit or gone) in the last pass.
  bool applicationLost() const { return m_lost; }
  // Ends the application of the last pass, by its process id.
  void endApplication();
  // Whether a draft was changed or unchanged (done) in the last pass.
  bool draftDoneInPass() const { return m_doneInPass; }
  // Whether the draft was taken by a pass, whatever became of it.
  bool taken(const std::string& path) const { return m_taken.count(path) > 0; }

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
    std::optional<std::string> failure;  // why the guards fail the draft
  };

  bool applicationAnswers();
  void timeTheApplication();
  // Closes the document of `path` without saving when the application has it open.
  void closeIfOpen(const std::string& path);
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
  std::uint32_t m_processId = 0;
  std::set<std::string> m_taken;
  Current m_current;
  bool m_lost = false;
  bool m_doneInPass = false;
};
