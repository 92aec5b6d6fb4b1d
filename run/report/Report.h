#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/report/DraftRecord.h"

// What the run says about itself at the end of a report.
struct RunSummary {
  bool dryRun = false;
  bool complete = false;  // every draft of the run was taken; false while it runs
  // Questions that the window would have asked, with the answer of their default button.
  std::vector<std::string> answers;
  // What the run says of itself once, on standard error too (such as the files it left out).
  std::vector<std::string> notes;
  // What the run was asked to do (the HTML page shows it): the template, the options, when it started.
  std::string templatePath = {};
  std::vector<std::string> options = {};
  std::string started = {};
  // The report's pictures folder, for a report that links them; empty: none.
  std::string picturesFolder = {};
};

class ReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A report written as the run goes: after each draft the file holds a valid report of the drafts done,
// so that a run that breaks off leaves one. Write failures throw ReportError.
class Report {
 public:
  virtual ~Report() = default;
  virtual void add(const DraftRecord& record) = 0;
  virtual void finish(const RunSummary& summary) = 0;
};

// A CSV report for a path ending in .csv, an HTML page for .html, else JSON (letter case ignored).
// Creates or empties the file.
std::unique_ptr<Report> openReport(const std::string& path, const RunSummary& start);
