#pragma once

#include <cstdint>
#include <string>

#include "run/report/Report.h"
#include "run/report/ReportFile.h"

// One self-contained page for a browser: style and script inline, nothing from the network, the sheets'
// pictures linked relative to the page. The drafts are data of the page's script, one line each, written
// over the old end of the file with the end anew, so the page is whole after every draft; the script
// makes the table's rows as they come into view, so that a page of many thousand drafts opens at once.
class HtmlReport : public Report {
 public:
  HtmlReport(const std::string& path, const RunSummary& start);
  void add(const DraftRecord& record) override;
  void finish(const RunSummary& summary) override;

 private:
  void writeEnd(const std::string& drafts, const RunSummary& summary);

  ReportFile m_file;
  std::string m_picturePrefix;  // the pictures folder relative to the page, with a closing "/"
  std::int64_t m_count = 0;
  std::int64_t m_byStatus[5] = {};
  double m_seconds = 0;
  RunSummary m_summary;
};
