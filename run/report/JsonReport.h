#pragma once

#include <cstdint>
#include <string>

#include "run/report/Report.h"
#include "run/report/ReportFile.h"

// {"drafts": [...], "summary": {...}}. Each draft is written over the old end of the file, followed by
// the end anew with the summary so far, and flushed: between two drafts the file is valid JSON.
class JsonReport : public Report {
 public:
  JsonReport(const std::string& path, const RunSummary& start);
  void add(const DraftRecord& record) override;
  void finish(const RunSummary& summary) override;

 private:
  void writeEnd(const std::string& drafts, const RunSummary& summary);

  ReportFile m_file;
  std::int64_t m_count = 0;
  std::int64_t m_byStatus[5] = {};
  double m_seconds = 0;
  RunSummary m_summary;
};
