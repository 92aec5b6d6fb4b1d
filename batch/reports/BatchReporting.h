#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "batch/reports/ProgressDisplay.h"
#include "run/report/DraftRecord.h"
#include "run/report/Report.h"

// Where the records of a run go as it runs: the report (when one was asked for) and the progress line.
// Keeps the counts that decide the exit status and the questions answered by their default. The report
// is made (an earlier one of the name emptied) only once the run has started: at the first draft the
// run takes itself, or at the end of a run that could start. The drafts that the journal or the filters
// passed over before then wait for it.
class BatchReporting {
 public:
  using OpenReport = std::function<std::unique_ptr<Report>()>;

  // `openReport`: none when no report was asked for.
  // `start` is what the report says of the run until its end (the answers and notes are added on the way).
  BatchReporting(OpenReport openReport, ProgressDisplay& progress, RunSummary start);

  void start(const std::vector<std::string>& paths);
  void draftDone(const DraftRecord& record);
  // A path not taken because it reaches the same file as `takenPath`, which the run takes: in the report
  // as skipped, neither done nor failed.
  void passedOver(const std::string& path, const std::string& takenPath);
  void answered(const std::string& question, const std::string& answer);
  void note(const std::string& text);
  // A note that the report keeps too.
  void noteInReport(const std::string& text);
  // Ends the report; complete when every draft of the run was taken. A run that could not start leaves
  // the report unmade unless a draft was taken.
  void finish(bool runStarted);

  std::size_t done() const { return m_done; }
  std::size_t total() const { return m_paths.size(); }
  bool anyFailedOrRefused() const { return m_failedOrRefused; }
  // What the report says of the run so far.
  const RunSummary& summary() const { return m_summary; }

 private:
  void openReport();
  // Into the report, or kept for it until it is made.
  void keep(const DraftRecord& record);
  void whileReporting(const std::function<void()>& write);

  OpenReport m_openReport;
  std::unique_ptr<Report> m_report;
  std::vector<DraftRecord> m_waiting;  // records before the report was made
  ProgressDisplay& m_progress;
  RunSummary m_summary;
  std::vector<std::string> m_paths;
  std::size_t m_done = 0;
  bool m_failedOrRefused = false;
};
