#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A draft file in EdgeSim's format: background sheets given as name and form number, working sheets on
// the first background, each background holding one text.
struct TestSheet {
  std::string name;
  std::int32_t form = 31;
  std::string text = "frame";
};

inline std::string draftJson(const std::vector<TestSheet>& backgrounds,
                             const std::string& templateName = "Normal.dft") {
  std::string background;
  for (const TestSheet& sheet : backgrounds) {
    if (!background.empty()) background += ",";
    background += R"({"name": ")" + sheet.name + R"(", "form": )" + std::to_string(sheet.form) +
                  R"(, "width": 0.42, "height": 0.297, "layers": [{"name": "Default", "show": true}],)" +
                  R"( "objects": [{"kind": "TextBox", "text": ")" + sheet.text +
                  R"(", "visible": true, "layer": "Default", "geometry": [0.1, 0.1]}]})";
  }
  const std::string first = backgrounds.empty() ? std::string() : backgrounds.front().name;
  return R"({"edgesim": 2, "type": 2, "units": "mm", "properties": [{"name": "SummaryInformation",)"
         R"( "properties": [{"name": "Template", "id": 7, "value": ")" +
         templateName +
         R"("}]}, {"name": "Custom", "properties": []}], "blocks": [], "sections": {)"
         R"("working": [{"name": "Sheet1", "background": ")" +
         first +
         R"(", "form": 31, "width": 0.42, "height": 0.297, "layers": [{"name": "Default", "show": true}],)"
         R"( "objects": []}], "background": [)" +
         background + R"(]}, "activeSheet": "Sheet1"})";
}
