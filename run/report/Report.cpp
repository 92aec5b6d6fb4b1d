#include "run/report/Report.h"

#include <algorithm>
#include <cctype>

#include "run/report/CsvReport.h"
#include "run/report/HtmlReport.h"
#include "run/report/JsonReport.h"

std::unique_ptr<Report> openReport(const std::string& path, const RunSummary& start) {
  std::string lower = path;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".csv") == 0)
    return std::make_unique<CsvReport>(path);
  if (lower.size() >= 5 && lower.compare(lower.size() - 5, 5, ".html") == 0)
    return std::make_unique<HtmlReport>(path, start);
  return std::make_unique<JsonReport>(path, start);
}
