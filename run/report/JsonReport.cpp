#include "run/report/JsonReport.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Unicode.h"

using nlohmann::json;

namespace {

std::string dumped(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A text as dump writes it: bytes that are not valid UTF-8 keep their place as replacement characters.
// Most texts need no escape and go as they are.
void appendScalar(std::string& out, std::string_view text) {
  const bool plain = std::none_of(text.begin(), text.end(),
                                  [](char c) {
                                    const auto byte = static_cast<unsigned char>(c);
                                    return byte < 0x20 || c == '"' || c == '\\';
                                  }) &&
                     platform::isValidUtf8(text);
  if (!plain) {
    out += dumped(json(text));
    return;
  }
  out.append("\"").append(text).append("\"");
}
void appendScalar(std::string& out, const std::string& text) {
  appendScalar(out, std::string_view(text));
}
void appendScalar(std::string& out, const char* text) {
  appendScalar(out, std::string_view(text));
}
void appendScalar(std::string& out, bool value) {
  out += value ? "true" : "false";
}
void appendScalar(std::string& out, double value) {
  out += dumped(json(value));
}
template <typename Integer>
requires std::is_integral_v<Integer>
void appendScalar(std::string& out, Integer value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Appends values laid out as nlohmann's dump(2) lays them out, written straight (building a document per
// draft cost more than the dry run's work on the draft): each key and element on a line of its own,
// indented by two blanks a level, empty lists and objects closed at once. Callers give the keys of an
// object in byte order, as dump has them.
class Layout {
 public:
  explicit Layout(std::string& out) : m_out(out) {}

  Layout& open(char bracket) {
    element();
    m_out += bracket;
    m_filled.push_back(false);
    return *this;
  }
  Layout& close(char bracket) {
    const bool filled = m_filled.back();
    m_filled.pop_back();
    if (filled) newLine();
    m_out += bracket;
    return *this;
  }
  Layout& key(std::string_view name) {
    element();
    m_out.append("\"").append(name).append("\": ");
    m_afterKey = true;
    return *this;
  }
  template <typename Value>
  Layout& value(const Value& value) {
    element();
    appendScalar(m_out, value);
    return *this;
  }
  template <typename Value>
  Layout& field(std::string_view name, const Value& value) {
    return key(name).value(value);
  }
  Layout& texts(std::string_view name, const std::vector<std::string>& texts) {
    key(name).open('[');
    for (const std::string& text : texts)
      value(text);
    return close(']');
  }

 private:
  // The comma and line in front of a key, or of an element of a list; a key's value stays on its line.
  void element() {
    if (std::exchange(m_afterKey, false) || m_filled.empty()) return;
    if (m_filled.back()) m_out += ',';
    m_filled.back() = true;
    newLine();
  }
  void newLine() {
    m_out += '\n';
    m_out.append(m_filled.size() * 2, ' ');
  }

  std::string& m_out;
  std::vector<bool> m_filled;  // per open object or list: whether it has an element already
  bool m_afterKey = false;
};

void appendSheet(Layout& json, const SheetOutcome& sheet) {
  json.open('{').field("action", actionName(sheet.action)).field("name", sheet.name);
  // Only a run that renames sheets has these.
  if (!sheet.nameKept.empty()) json.field("name_kept", sheet.nameKept);
  json.field("reason", sheet.reason);
  if (!sheet.renamedTo.empty()) json.field("renamed_to", sheet.renamedTo);
  json.field("template_sheet", sheet.templateSheet).close('}');
}

void appendDraft(std::string& out, const DraftRecord& record) {
  using Action = SheetOutcome::Action;
  Layout json(out);
  json.open('{')
      .texts("blocks", record.blocksDeleted)
      .field("blocks_deleted", record.blocksDeleted.size())
      .field("code", record.code)
      .field("inserted", record.count(Action::Inserted))
      .field("message", record.message)
      .field("path", record.path);
  // Only a draft of which a picture could not be made has these.
  if (!record.pictureProblems.empty()) json.texts("picture_problems", record.pictureProblems);
  json.key("properties").open('[');
  for (const PropertyOutcome& property : record.properties)
    json.open('{')
        .field("action", property.copied ? "copied" : "passed_over")
        .field("name", property.name)
        .close('}');
  json.close(']')
      .field("properties_copied", record.propertiesCopied())
      .field("replaced", record.count(Action::Replaced))
      .field("seconds", record.seconds)
      .key("sheets")
      .open('[');
  for (const SheetOutcome& sheet : record.sheets)
    appendSheet(json, sheet);
  json.close(']')
      .field("status", statusName(record.status))
      .field("unmatched", record.count(Action::Unmatched))
      .close('}');
}

}  // namespace

JsonReport::JsonReport(const std::string& path, const RunSummary& start) : m_file(path), m_summary(start) {
  writeEnd("{\n\"drafts\": [", m_summary);
}

void JsonReport::add(const DraftRecord& record) {
  std::string draft = m_count == 0 ? "\n" : ",\n";
  appendDraft(draft, record);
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
  static_assert(std::size(allStatuses) == 5, "the summary counts every status");
  const auto count = [&](DraftStatus status) { return m_byStatus[static_cast<int>(status)]; };
  std::string end = "\n],\n\"summary\": ";
  Layout(end)
      .open('{')
      .field("changed", count(DraftStatus::Changed))
      .field("complete", summary.complete)
      .field("drafts", m_count)
      .field("dry_run", summary.dryRun)
      .field("failed", count(DraftStatus::Failed))
      .texts("notes", summary.notes)
      .field("planned", count(DraftStatus::Planned))
      .texts("questions", summary.answers)
      .field("seconds", m_seconds)
      .field("skipped", count(DraftStatus::Skipped))
      .field("unchanged", count(DraftStatus::Unchanged))
      .close('}');
  end += "\n}\n";
  m_file.append(drafts, end);
}
