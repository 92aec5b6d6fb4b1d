#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "batch/DraftRecord.h"
#include "batch/ProgressDisplay.h"
#include "batch/Report.h"

// Where the records of a run go as it runs: the report (when one was asked for) and the progress line.
// Keeps the counts that decide the exit status and the questions answered by their default.
//
// The report file is made only by openReport, once the run has reached the CAD application: a run that
// cannot start leaves an earlier report at that path as it was.
class BatchReporting {
 public:
  using ReportOpener = std::function<std::unique_ptr<Report>(const RunSummary& start)>;

  // `openReport` empty: no report.
  BatchReporting(ReportOpener openReport, ProgressDisplay& progress, bool dryRun);

  // Creates (or empties) the report file the first time; throws ReportError when it cannot.
  void openReport();
  void start(const std::vector<std::string>& paths);
  void draftDone(const DraftRecord& record);
  void answered(const std::string& question, const std::string& answer);
  void note(const std::string& text);
  // Ends the report; complete when every draft of the run was taken.
  void finish();

  std::size_t done() const { return m_done; }
  std::size_t total() const { return m_paths.size(); }
  bool anyFailedOrRefused() const { return m_failedOrRefused; }

 private:
  void whileReporting(const std::function<void()>& write);

  ReportOpener m_openReport;
  std::unique_ptr<Report> m_report;
  ProgressDisplay& m_progress;
  RunSummary m_summary;
  std::vector<std::string> m_paths;
  std::size_t m_done = 0;
  bool m_failedOrRefused = false;
};
