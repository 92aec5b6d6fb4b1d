#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace sorvane_tests {

// A draft whose background sheet "A3-Rahmen" (form 31) holds one text, recorded as made from
// `templateName`: the document of the end-to-end runs, whichever way they reach EdgeSim.
inline std::string runDraftJson(const std::string& backgroundText, const std::string& templateName) {
  return R"({
  "edgesim": 2, "type": 2, "units": "mm",
  "properties": [
    {"name": "SummaryInformation", "properties": [{"name": "Template", "id": 7, "value": ")" +
         templateName + R"("}]},
    {"name": "Custom", "properties": [{"name": "Projekt", "value": "P-17"}]}
  ],
  "blocks": [],
  "sections": {
    "working": [{"name": "Sheet1", "background": "A3-Rahmen", "form": 31, "width": 0.42, "height": 0.297,
                 "layers": [{"name": "Default", "show": true}],
                 "objects": [{"kind": "Line2d", "visible": true, "layer": "Default",
                              "geometry": [0, 0, 0.1, 0.1]}]}],
    "background": [{"name": "A3-Rahmen", "form": 31, "width": 0.42, "height": 0.297,
                    "layers": [{"name": "Default", "show": true}],
                    "objects": [{"kind": "TextBox", "text": ")" +
         backgroundText + R"(", "visible": true, "layer": "Default", "geometry": [0.3, 0.01]}]}]
  },
  "activeSheet": "Sheet1"
}
)";
}

// A language text of `properties` (the text of a language file) with its inserts put in; "? key ?" when
// the file has no such key.
inline std::string languageTextIn(const std::string& properties, const std::string& key,
                                  const std::vector<std::string>& inserts = {}) {
  std::istringstream lines(properties);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(key + "=", 0) != 0) continue;
    std::string text = line.substr(key.size() + 1);
    for (std::size_t index = 0; index < inserts.size(); ++index) {
      const std::string mark = "\\(" + std::to_string(index) + ")";
      for (auto at = text.find(mark); at != std::string::npos;
           at = text.find(mark, at + inserts[index].size())) {
        text.replace(at, mark.size(), inserts[index]);
      }
    }
    return text;
  }
  return "? " + key + " ?";
}

}  // namespace sorvane_tests
