#pragma once

#include <cstdint>
#include <string>

// A folder of its own under the temporary folder, removed with everything in it at the end of the test;
// writes EdgeSim document files into it.
class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::string& path() const { return m_path; }
  // A document file of the given type code; `propertySets` is the JSON array of its property sets.
  std::string writeDocument(const std::string& name, std::int32_t type,
                            const std::string& propertySets = "[]");

 private:
  std::string m_path;
};
