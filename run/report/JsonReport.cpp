#include "run/report/JsonReport.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>
#include <vector>

using nlohmann::json;

namespace {

// The report's text is laid out as nlohmann's dump(2) lays out the same values, keys in byte order, but
// written straight: building a document per draft cost more than the dry run's work on the draft.
using Fields = std::vector<std::pair<std::string_view, std::string>>;

// A number, or a text whose bytes that are not valid UTF-8 keep their place as replacement characters.
template <typename Value>
std::string scalar(const Value& value) {
  return json(value).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string indentation(int depth) {
  return std::string(static_cast<std::size_t>(depth) * 2, ' ');
}

// Values are the texts of the fields at `depth` + 1.
std::string object(Fields fields, int depth) {
  if (fields.empty()) return "{}";
  std::sort(fields.begin(), fields.end());
  std::string out = "{";
  for (const auto& [key, value] : fields) {
    out += (out.size() == 1 ? "\n" : ",\n") + indentation(depth + 1);
    out.append("\"").append(key).append("\": ").append(value);
  }
  return out + "\n" + indentation(depth) + "}";
}

std::string list(const std::vector<std::string>& items, int depth) {
  if (items.empty()) return "[]";
  std::string out = "[";
  for (const std::string& item : items)
    out += (out.size() == 1 ? "\n" : ",\n") + indentation(depth + 1) + item;
  return out + "\n" + indentation(depth) + "]";
}

std::string draftText(const DraftRecord& record) {
  using Action = SheetOutcome::Action;
  std::vector<std::string> sheets;
  for (const SheetOutcome& sheet : record.sheets) {
    Fields fields = {{"name", scalar(sheet.name)},
                     {"action", scalar(actionName(sheet.action))},
                     {"template_sheet", scalar(sheet.templateSheet)},
                     {"reason", scalar(sheet.reason)}};
    // Only a run that renames sheets has these.
    if (!sheet.renamedTo.empty()) fields.emplace_back("renamed_to", scalar(sheet.renamedTo));
    if (!sheet.nameKept.empty()) fields.emplace_back("name_kept", scalar(sheet.nameKept));
    sheets.push_back(object(std::move(fields), 2));
  }
  std::vector<std::string> properties;
  for (const PropertyOutcome& property : record.properties) {
    properties.push_back(object(
        {{"name", scalar(property.name)}, {"action", scalar(property.copied ? "copied" : "passed_over")}},
        2));
  }
  std::vector<std::string> blocks;
  for (const std::string& block : record.blocksDeleted)
    blocks.push_back(scalar(block));
  Fields fields = {{"path", scalar(record.path)},
                   {"status", scalar(statusName(record.status))},
                   {"replaced", scalar(record.count(Action::Replaced))},
                   {"inserted", scalar(record.count(Action::Inserted))},
                   {"unmatched", scalar(record.count(Action::Unmatched))},
                   {"blocks_deleted", scalar(record.blocksDeleted.size())},
                   {"properties_copied", scalar(record.propertiesCopied())},
                   {"code", scalar(record.code)},
                   {"message", scalar(record.message)},
                   {"seconds", scalar(record.seconds)},
                   {"sheets", list(sheets, 1)},
                   {"blocks", list(blocks, 1)},
                   {"properties", list(properties, 1)}};
  // Only a draft of which a picture could not be made has these.
  if (!record.pictureProblems.empty()) {
    std::vector<std::string> problems;
    for (const std::string& problem : record.pictureProblems)
      problems.push_back(scalar(problem));
    fields.emplace_back("picture_problems", list(problems, 1));
  }
  return object(std::move(fields), 0);
}

}  // namespace

JsonReport::JsonReport(const std::string& path, const RunSummary& start) : m_file(path), m_summary(start) {
  writeEnd("{\n\"drafts\": [", m_summary);
}

void JsonReport::add(const DraftRecord& record) {
  const std::string draft = (m_count == 0 ? "\n" : ",\n") + draftText(record);
  ++m_count;
  ++m_byStatus[static_cast<int>(record.status)];
  m_seconds += record.seconds;
  writeEnd(draft, m_summary);
}

void JsonReport::finish(const RunSummary& summary) {
  m_summary = summary;
  writeEnd(std::string(), summary);
  m_file.close();
}

void JsonReport::writeEnd(const std::string& drafts, const RunSummary& summary) {
  std::vector<std::string> questions;
  for (const std::string& answer : summary.answers)
    questions.push_back(scalar(answer));
  std::vector<std::string> notes;
  for (const std::string& note : summary.notes)
    notes.push_back(scalar(note));
  Fields totals = {{"drafts", scalar(m_count)},         {"seconds", scalar(m_seconds)},
                   {"dry_run", scalar(summary.dryRun)}, {"complete", scalar(summary.complete)},
                   {"questions", list(questions, 1)},   {"notes", list(notes, 1)}};
  for (const DraftStatus status : allStatuses)
    totals.emplace_back(statusName(status), scalar(m_byStatus[static_cast<int>(status)]));
  const std::string end = "\n],\n\"summary\": " + object(std::move(totals), 0) + "\n}\n";
  m_file.append(drafts, end);
}
