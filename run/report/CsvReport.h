#pragma once

#include <fstream>
#include <string>

#include "run/report/Report.h"

// One row per draft under the header
// path,status,replaced,inserted,unmatched,blocks_deleted,properties_copied,code,message,seconds;
// each row is appended and flushed as its draft ends. Fields are quoted as RFC 4180 asks.
class CsvReport : public Report {
 public:
  explicit CsvReport(const std::string& path);
  void add(const DraftRecord& record) override;
  void finish(const RunSummary& summary) override;

 private:
  void write(const std::string& line);

  std::string m_path;
  std::ofstream m_file;
};

std::string csvField(const std::string& text);
