#include "TestFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

TestFolder::TestFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "sorvane-solidedge-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("cannot create a test folder");
  m_path = buffer.data();
}

TestFolder::~TestFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

std::string TestFolder::writeDocument(const std::string& name, std::int32_t type,
                                      const std::string& propertySets) {
  std::string file = m_path + "/" + name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << R"({"edgesim": 1, "type": )" << type << R"(, "units": "mm", "properties": )" << propertySets
      << R"(, "blocks": [], "sections": {"working": [{"name": "Sheet1", "background": "BG", "form": 31,
 "width": 0.42, "height": 0.297, "layers": [{"name": "Default", "show": true}], "objects": []}],
 "background": [{"name": "BG", "form": 31, "width": 0.42, "height": 0.297,
 "layers": [{"name": "Default", "show": true}], "objects": []}]}, "activeSheet": "Sheet1"})";
  if (!out.flush()) throw std::runtime_error("cannot write " + file);
  return file;
}
