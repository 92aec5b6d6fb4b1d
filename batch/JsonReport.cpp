#include "batch/JsonReport.h"

#include <filesystem>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// The totals are written from this list, so a status left out here would be missing from the
// summary.
constexpr DraftStatus allStatuses[] = {DraftStatus::Changed, DraftStatus::Unchanged, DraftStatus::Failed,
                                       DraftStatus::Skipped, DraftStatus::Planned};

std::string actionName(SheetOutcome::Action action) {
  switch (action) {
    case SheetOutcome::Action::Replaced:
      return "replaced";
    case SheetOutcome::Action::Inserted:
      return "inserted";
    case SheetOutcome::Action::Kept:
      return "kept";
    case SheetOutcome::Action::Unmatched:
      return "unmatched";
  }
  return "unmatched";
}

// Texts that are not valid UTF-8 (names of another encoding) keep their place with replacement characters.
std::string text(const json& value) {
  return value.dump(2, ' ', false, json::error_handler_t::replace);
}

json draftJson(const DraftRecord& record) {
  using Action = SheetOutcome::Action;
  json sheets = json::array();
  for (const SheetOutcome& sheet : record.sheets) {
    sheets.push_back({{"name", sheet.name},
                      {"action", actionName(sheet.action)},
                      {"template_sheet", sheet.templateSheet},
                      {"reason", sheet.reason}});
  }
  json properties = json::array();
  for (const PropertyOutcome& property : record.properties)
    properties.push_back({{"name", property.name}, {"action", property.copied ? "copied" : "passed_over"}});
  return {{"path", record.path},
          {"status", statusName(record.status)},
          {"replaced", record.count(Action::Replaced)},
          {"inserted", record.count(Action::Inserted)},
          {"unmatched", record.count(Action::Unmatched)},
          {"blocks_deleted", record.blocksDeleted.size()},
          {"properties_copied", record.propertiesCopied()},
          {"code", record.code},
          {"message", record.message},
          {"seconds", record.seconds},
          {"sheets", sheets},
          {"blocks", record.blocksDeleted},
          {"properties", properties}};
}

}  // namespace

JsonReport::JsonReport(const std::string& path, const RunSummary& start) : m_path(path), m_summary(start) {
  { std::ofstream create(path, std::ios::binary | std::ios::trunc); }
  // Opening for both reading and writing keeps the content but needs an existing file, hence the
  // creation just before. Binary mode keeps a line break at one byte, so text lengths can serve as
  // file offsets.
  m_file.open(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!m_file) throw ReportError("the report " + path + " cannot be written");
  const std::string head = "{\n\"drafts\": [";
  m_file << head;
  // The head is 13 bytes long, so the first draft starts at offset 13, over the end written next.
  m_endOffset = head.size();
  writeEnd(std::string(), m_summary);
}

void JsonReport::add(const DraftRecord& record) {
  const std::string draft = (m_count == 0 ? "\n" : ",\n") + text(draftJson(record));
  ++m_count;
  ++m_byStatus[static_cast<int>(record.status)];
  m_seconds += record.seconds;
  writeEnd(draft, m_summary);
}

void JsonReport::finish(const RunSummary& summary) {
  m_summary = summary;
  // With no draft text only the end is replaced, now with the final answers and flags.
  writeEnd(std::string(), summary);
  m_file.close();
}

void JsonReport::writeEnd(const std::string& drafts, const RunSummary& summary) {
  json totals = {{"drafts", m_count},
                 {"seconds", m_seconds},
                 {"dry_run", summary.dryRun},
                 {"complete", summary.complete},
                 {"questions", summary.answers}};
  for (const DraftStatus status : allStatuses)
    totals[std::string(statusName(status))] = m_byStatus[static_cast<int>(status)];
  const std::string end = "\n],\n\"summary\": " + text(totals) + "\n}\n";
  m_file.seekp(static_cast<std::streamoff>(m_endOffset));
  m_file << drafts << end;
  m_file.flush();
  if (!m_file) throw ReportError("the report " + m_path + " could not be written");
  m_endOffset += drafts.size();
  const std::uint64_t size = m_endOffset + end.size();
  // The end can come out shorter than before; what stood behind it must go.
  if (size < m_size) std::filesystem::resize_file(m_path, size);
  m_size = size;
}
