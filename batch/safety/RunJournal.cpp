#include "batch/safety/RunJournal.h"

#include <nlohmann/json.hpp>

#include "platform/ServiceError.h"

namespace {

using Json = nlohmann::json;

const std::string startedStatus = "started";

}  // namespace

RunJournal::RunJournal(std::string path, platform::FileSystem& files) : m_files(files) {
  std::string text;
  if (m_files.fileExists(path)) text = m_files.readFile(path);
  read(text);
  m_file = m_files.openForAppend(path);
  // The line a kill cut short is closed, so that the next line starts on a line of its own.
  if (!text.empty() && text.back() != '\n') m_file->write("\n");
}

RunJournal::~RunJournal() {
  try {
    m_file->close();
  } catch (const platform::ServiceError&) {
    // Every line was handed to the system as it was written.
  }
}

void RunJournal::read(const std::string& text) {
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) return;  // a last line without its end was cut short
    const Json line = Json::parse(text.begin() + static_cast<std::ptrdiff_t>(start),
                                  text.begin() + static_cast<std::ptrdiff_t>(end), nullptr, false);
    start = end + 1;
    if (!line.is_object() || !line.contains("path") || !line["path"].is_string()) continue;
    Entry entry;
    entry.status = line.value("status", "");
    entry.size = line.value("size", std::uint64_t{0});
    entry.modified = line.value("modified", std::int64_t{0});
    m_entries[line["path"].get<std::string>()] = entry;
  }
}

RunJournal::Entry RunJournal::stateOf(const std::string& draftPath, const std::string& status) {
  Entry entry;
  entry.status = status;
  if (!m_files.fileExists(draftPath)) return entry;
  entry.size = m_files.fileSize(draftPath);
  entry.modified = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       m_files.dateLastModified(draftPath).time_since_epoch())
                       .count();
  return entry;
}

bool RunJournal::finished(const std::string& draftPath) {
  const auto found = m_entries.find(draftPath);
  if (found == m_entries.end()) return false;
  const Entry& entry = found->second;
  if (entry.status != "changed" && entry.status != "unchanged") return false;
  const Entry now = stateOf(draftPath, entry.status);
  return now.size == entry.size && now.modified == entry.modified;
}

bool RunJournal::failedBefore(const std::string& draftPath) const {
  const auto found = m_entries.find(draftPath);
  return found != m_entries.end() && found->second.status == "failed";
}

void RunJournal::append(const std::string& draftPath, DraftStatus status, const std::string& backup) {
  write(draftPath, stateOf(draftPath, std::string(statusName(status))), backup);
}

void RunJournal::begin(const std::string& draftPath) {
  write(draftPath, stateOf(draftPath, startedStatus));
}

bool RunJournal::interrupted(const std::string& draftPath) const {
  const auto found = m_entries.find(draftPath);
  return found != m_entries.end() && found->second.status == startedStatus;
}

void RunJournal::write(const std::string& draftPath, const Entry& entry, const std::string& backup) {
  Json line{
      {"path", draftPath}, {"status", entry.status}, {"size", entry.size}, {"modified", entry.modified}};
  if (!backup.empty()) line["backup"] = backup;
  // One write per line: a kill leaves the line whole or cut short, never mixed with another.
  m_file->write(line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n");
}
