#include "DocumentFiles.h"

std::string writeDocument(const sorvane_tests::TempFolder& folder, const std::string& name, std::int32_t type,
                          const std::string& propertySets) {
  return folder.write(
      name, R"({"edgesim": 2, "type": )" + std::to_string(type) + R"(, "units": "mm", "properties": )" +
                propertySets +
                R"(, "blocks": [], "sections": {"working": [{"name": "Sheet1", "background": "BG", "form": 31,
 "width": 0.42, "height": 0.297, "layers": [{"name": "Default", "show": true}], "objects": []}],
 "background": [{"name": "BG", "form": 31, "width": 0.42, "height": 0.297,
 "layers": [{"name": "Default", "show": true}], "objects": []}]}, "activeSheet": "Sheet1"})");
}
