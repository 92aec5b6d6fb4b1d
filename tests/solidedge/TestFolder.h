#pragma once

#include <cstdint>
#include <string>

#include "tests/common/ScratchFolder.h"

// A folder of its own under the temporary folder, removed with everything in it at the end of the test;
// writes EdgeSim document files into it.
class TestFolder : public sorvane_tests::ScratchFolder {
 public:
  TestFolder() : ScratchFolder("sorvane-solidedge") {}

  // A document file of the given type code; `propertySets` is the JSON array of its property sets.
  std::string writeDocument(const std::string& name, std::int32_t type,
                            const std::string& propertySets = "[]");
};
