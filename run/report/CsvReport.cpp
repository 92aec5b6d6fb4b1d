#include "run/report/CsvReport.h"

#include <cstdio>

#include "platform/PathText.h"

namespace {

std::string seconds(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return buffer;
}

}  // namespace

std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

CsvReport::CsvReport(const std::string& path)
    : m_path(path), m_file(platform::fileSystemPath(path), std::ios::binary | std::ios::trunc) {
  if (!m_file) throw ReportError("the report " + path + " cannot be written");
  write("path,status,replaced,inserted,unmatched,blocks_deleted,properties_copied,code,message,seconds");
}

void CsvReport::add(const DraftRecord& record) {
  using Action = SheetOutcome::Action;
  write(csvField(record.path) + "," + std::string(statusName(record.status)) + "," +
        std::to_string(record.count(Action::Replaced)) + "," +
        std::to_string(record.count(Action::Inserted)) + "," +
        std::to_string(record.count(Action::Unmatched)) + "," + std::to_string(record.blocksDeleted.size()) +
        "," + std::to_string(record.propertiesCopied()) + "," + std::to_string(record.code) + "," +
        csvField(record.message) + "," + seconds(record.seconds));
}

void CsvReport::finish(const RunSummary&) {
  m_file.close();
  if (m_file.fail()) throw ReportError("the report " + m_path + " could not be closed");
}

void CsvReport::write(const std::string& line) {
  m_file << line << "\r\n";
  m_file.flush();
  if (!m_file) throw ReportError("the report " + m_path + " could not be written");
}
