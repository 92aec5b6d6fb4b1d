/*
 * Writes a minimal one-sheet EdgeSim document as JSON into the scratch folder and gives its path,
 * replacing a file of the same name.
 */
#include "TestFolder.h"

#include <fstream>
#include <stdexcept>

std::string TestFolder::writeDocument(const std::string& name, std::int32_t type,
                                      const std::string& propertySets) {
  const std::string target = file(name);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << R"({"edgesim": 1, "type": )" << type << R"(, "units": "mm", "properties": )" << propertySets
      << R"(, "blocks": [], "sections": {"working": [{"name": "Sheet1", "background": "BG", "form": 31,
 "width": 0.42, "height": 0.297, "layers": [{"name": "Default", "show": true}], "objects": []}],
 "background": [{"name": "BG", "form": 31, "width": 0.42, "height": 0.297,
 "layers": [{"name": "Default", "show": true}], "objects": []}]}, "activeSheet": "Sheet1"})";
  // Flushing here turns a failed open or write into an exception, before a test goes on with a
  // broken file.
  if (!out.flush()) throw std::runtime_error("cannot write " + target);
  return target;
}
