#pragma once

#include <memory>
#include <string>
#include <vector>

#include "batch/DraftRecord.h"
#include "batch/ProgressDisplay.h"
#include "batch/Report.h"

// Where the records of a run go as it runs: the report (when one was asked for) and the progress line.
// Keeps the counts that decide the exit status and the questions answered by their default.
class BatchReporting {
 public:
  BatchReporting(std::unique_ptr<Report> report, ProgressDisplay& progress, bool dryRun);

  void start(const std::vector<std::string>& paths);
  void draftDone(const DraftRecord& record);
  // A path not taken because it reaches the same file as `takenPath`, which the run takes: in the report
  // as skipped, neither done nor failed.
  void passedOver(const std::string& path, const std::string& takenPath);
  void answered(const std::string& question, const std::string& answer);
  void note(const std::string& text);
  // Ends the report; complete when every draft of the run was taken.
  void finish();

  std::size_t done() const { return m_done; }
  std::size_t total() const { return m_paths.size(); }
  bool anyFailedOrRefused() const { return m_failedOrRefused; }

 private:
  void whileReporting(const std::function<void()>& write);

  std::unique_ptr<Report> m_report;
  ProgressDisplay& m_progress;
  RunSummary m_summary;
  std::vector<std::string> m_paths;
  std::size_t m_done = 0;
  std::size_t m_passedOver = 0;
  bool m_failedOrRefused = false;
};
