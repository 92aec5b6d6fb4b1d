#include "run/report/HtmlReport.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/DocumentFile.h"
#include "platform/Factory.h"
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

// A path as a URL's path takes it: each byte but letters, digits, "-_.~" and those of `kept` escaped.
std::string urlEscaped(const std::string& text, std::string_view kept) {
  static const char hex[] = "0123456789ABCDEF";
  std::string escaped;
  for (const unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == '~' || kept.find(c) != std::string_view::npos;
    if (plain) {
      escaped += static_cast<char>(c);
    } else {
      escaped += '%';
      escaped += hex[c >> 4];
      escaped += hex[c & 0xF];
    }
  }
  return escaped;
}

// The start of an absolute path (generic form) that no relative path leads past: its network share
// ("//server/share"), its drive ("C:"), or nothing where there are neither.
std::string rootOf(const std::string& path) {
  if (path.rfind("//", 0) == 0) {
    const std::size_t server = path.find('/', 2);
    return path.substr(0, server == std::string::npos ? server : path.find('/', server + 1));
  }
  const std::size_t colon = path.find(':');
  return colon != std::string::npos && colon < path.find('/') ? path.substr(0, colon + 1) : std::string();
}

bool sameRoot(std::string a, std::string b) {
  if (platform::pathsIgnoreCase()) {
    for (std::string* root : {&a, &b})
      for (char& c : *root)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return a == b;
}

// A path with "/" for every separator of the platform (std::filesystem's generic form would make one of
// the two that begin a network path).
std::string withSlashes(std::string path) {
  for (char& c : path)
    if (platform::pathRules().isSeparator(c)) c = '/';
  return path;
}

// The pictures folder as the page links it, with a closing "/": relative to the page's folder, or, on
// another drive or network share, as a file URL.
std::string picturePrefix(const std::string& page, const std::string& folder) {
  if (folder.empty()) return {};
  const std::string pictures = platform::absoluteDocumentPath(folder);
  const std::string from =
      platform::pathText(platform::fileSystemPath(platform::absoluteDocumentPath(page)).parent_path());
  const std::string absolute = withSlashes(pictures);
  std::string prefix;
  if (sameRoot(rootOf(absolute), rootOf(withSlashes(from)))) {
    const fs::path relative =
        platform::fileSystemPath(pictures).lexically_relative(platform::fileSystemPath(from));
    prefix = urlEscaped(textOf(relative.empty() ? fs::path(".") : relative), "/");
  } else {
    // "C:/x" becomes file:///C:/x, "//server/share/x" file://server/share/x.
    prefix = (absolute.rfind("//", 0) == 0 ? "file:" : "file:///") + urlEscaped(absolute, "/:");
  }
  if (prefix.back() != '/') prefix += '/';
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
