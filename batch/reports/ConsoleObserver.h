#pragma once

#include <functional>
#include <string>

#include "exchange/RunObserver.h"
#include "run/report/DraftRecord.h"

class BatchReporting;
class clsSolidEdgeDraft;

// The run as a console program sees it: each draft done goes to the report and the progress line with
// what the engine made of it; a question gets the answer of its default button, and the report says so.
class ConsoleObserver : public RunObserver {
 public:
  explicit ConsoleObserver(BatchReporting& reporting);
  // The run's exchange object, whose outcome of each draft the report takes.
  void watch(const clsSolidEdgeDraft* objDraft) { m_objDraft = objDraft; }
  // Applied to each draft's record before it is reported (what the run's safety checks add to it).
  void amendRecords(std::function<void(DraftRecord&)> amend) { m_amend = std::move(amend); }
  // Called once each draft's record has been reported.
  void afterRecords(std::function<void()> recorded) { m_recorded = std::move(recorded); }

  void progressFromZero() override {}
  void stepsToDo(std::int32_t) override {}
  void stepDone() override;
  Answer tellUser(const Message& message) override;
  void showStatus(const std::string& text) override { m_status = text; }
  void clearStatus() override { m_status.clear(); }
  void runPendingEvents() override {}

  // The run control's last result or failed check ("modMain.noSheetsMatch", ...); empty when none.
  const std::string& status() const { return m_status; }

 private:
  BatchReporting& m_reporting;
  const clsSolidEdgeDraft* m_objDraft = nullptr;
  std::function<void(DraftRecord&)> m_amend;
  std::function<void()> m_recorded;
  std::string m_status;
};
