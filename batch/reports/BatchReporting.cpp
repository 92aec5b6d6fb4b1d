#include "batch/reports/BatchReporting.h"

#include <utility>

BatchReporting::BatchReporting(OpenReport openReport, ProgressDisplay& progress, RunSummary start)
    : m_openReport(std::move(openReport)), m_progress(progress), m_summary(std::move(start)) {}

void BatchReporting::start(const std::vector<std::string>& paths) {
  m_paths = paths;
  m_done = 0;
  m_progress.start(static_cast<std::int64_t>(paths.size()));
  if (!m_paths.empty()) m_progress.draftStarted(m_paths.front());
}

void BatchReporting::draftDone(const DraftRecord& record) {
  ++m_done;
  if (record.status == DraftStatus::Failed || record.refused()) m_failedOrRefused = true;
  // Drafts passed over before the run starts wait for it.
  if (!record.byJournal && !record.byFilter) openReport();
  keep(record);
  m_progress.draftDone(record);
  if (m_done < m_paths.size()) m_progress.draftStarted(m_paths[m_done]);
}

void BatchReporting::passedOver(const std::string& path, const std::string& takenPath) {
  DraftRecord record;
  record.path = path;
  record.status = DraftStatus::Skipped;
  record.message = "the same file as " + takenPath;
  keep(record);
  m_progress.passedOver(record);
}

void BatchReporting::answered(const std::string& question, const std::string& answer) {
  // One line each: the question's own line breaks become blanks.
  std::string line;
  for (const char c : question) {
    if (c == '\r') continue;
    line += c == '\n' ? ' ' : c;
  }
  m_summary.answers.push_back(line + " -> " + answer);
  m_progress.note("answered " + answer + " (the default) to: " + line);
}

void BatchReporting::note(const std::string& text) {
  m_progress.note(text);
}

void BatchReporting::noteInReport(const std::string& text) {
  m_summary.notes.push_back(text);
  m_progress.note(text);
}

void BatchReporting::finish(bool runStarted) {
  m_progress.finish();
  if (runStarted) openReport();
  m_summary.complete = m_done == m_paths.size();
  if (m_report) whileReporting([&] { m_report->finish(m_summary); });
  m_report.reset();
}

void BatchReporting::keep(const DraftRecord& record) {
  if (m_report) {
    whileReporting([&] { m_report->add(record); });
  } else if (m_openReport) {
    m_waiting.push_back(record);
  }
}

void BatchReporting::openReport() {
  if (!m_openReport) return;
  const OpenReport open = std::exchange(m_openReport, nullptr);
  whileReporting([&] {
    m_report = open();
    for (const DraftRecord& record : m_waiting)
      m_report->add(record);
  });
  m_waiting.clear();
}

// A report that can no longer be written is said once and given up; the run goes on, and ends as failed.
void BatchReporting::whileReporting(const std::function<void()>& write) {
  try {
    write();
  } catch (const std::exception& error) {
    m_report.reset();
    m_failedOrRefused = true;
    m_progress.note(error.what());
  }
}
