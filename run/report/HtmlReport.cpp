#include "run/report/HtmlReport.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/PathText.h"
#include "run/report/HtmlReportPage.h"

using nlohmann::json;

namespace {

namespace fs = std::filesystem;

// With "/" between names, as a URL has them.
std::string textOf(const fs::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

// The pictures folder as the page links it: relative to the page's folder, with "/" between names, each
// name escaped as a URL's path takes it.
std::string picturePrefix(const std::string& page, const std::string& folder) {
  if (folder.empty()) return {};
  const fs::path from = fs::absolute(platform::fileSystemPath(page)).parent_path();
  const fs::path relative = fs::absolute(platform::fileSystemPath(folder)).lexically_relative(from);
  std::string prefix;
  for (const unsigned char c :
       textOf(relative.empty() ? fs::absolute(platform::fileSystemPath(folder)) : relative)) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == '~' || c == '/';
    if (plain) {
      prefix += static_cast<char>(c);
    } else {
      static const char hex[] = "0123456789ABCDEF";
      prefix += '%';
      prefix += hex[c >> 4];
      prefix += hex[c & 0xF];
    }
  }
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  return prefix;
}

// Data inside a script element: "</" would end it, so every "<" is escaped.
std::string scriptData(const json& value) {
  const std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '<') {
      out += "\\u003c";
    } else {
      out += c;
    }
  }
  return out;
}

json pictureFile(const SheetPicture::File& file) {
  if (file.name.empty()) return nullptr;
  return json{{"name", file.name}, {"width", file.width}};
}

json rowOf(const DraftRecord& record) {
  using Action = SheetOutcome::Action;
  json sheets = json::array();
  for (const SheetOutcome& sheet : record.sheets) {
    sheets.push_back({{"n", sheet.name},
                      {"a", actionName(sheet.action)},
                      {"ts", sheet.templateSheet},
                      {"why", sheet.reason}});
  }
  json pictures = json::array();
  for (const SheetPicture& picture : record.pictures)
    pictures.push_back(
        {{"n", picture.sheet}, {"b", pictureFile(picture.before)}, {"f", pictureFile(picture.after)}});
  return json{{"p", record.path},
              {"s", statusName(record.status)},
              {"r", record.count(Action::Replaced)},
              {"i", record.count(Action::Inserted)},
              {"u", record.count(Action::Unmatched)},
              {"b", record.blocksDeleted.size()},
              {"c", record.propertiesCopied()},
              {"m", record.message},
              {"t", record.seconds},
              {"sh", std::move(sheets)},
              {"bl", record.blocksDeleted},
              {"pi", std::move(pictures)},
              {"pp", record.pictureProblems}};
}

}  // namespace

HtmlReport::HtmlReport(const std::string& path, const RunSummary& start)
    : m_file(path), m_picturePrefix(picturePrefix(path, start.picturesFolder)), m_summary(start) {
  writeEnd(htmlReportHead, m_summary);
}

void HtmlReport::add(const DraftRecord& record) {
  ++m_count;
  ++m_byStatus[static_cast<int>(record.status)];
  m_seconds += record.seconds;
  writeEnd("ROWS.push(" + scriptData(rowOf(record)) + ");\n", m_summary);
}

void HtmlReport::finish(const RunSummary& summary) {
  m_summary = summary;
  writeEnd(std::string(), summary);
  m_file.close();
}

void HtmlReport::writeEnd(const std::string& drafts, const RunSummary& summary) {
  json counts = json::object();
  for (const DraftStatus status : allStatuses)
    counts[std::string(statusName(status))] = m_byStatus[static_cast<int>(status)];
  const json values{{"dryRun", summary.dryRun},
                    {"complete", summary.complete},
                    {"questions", summary.answers},
                    {"template", summary.templatePath},
                    {"options", summary.options},
                    {"started", summary.started},
                    {"pictures", m_picturePrefix},
                    {"counts", std::move(counts)},
                    {"drafts", m_count},
                    {"seconds", m_seconds}};
  m_file.append(drafts, "SUMMARY = " + scriptData(values) + ";\n</script>\n</body>\n</html>\n");
}
