#pragma once

#include <cstdint>
#include <string>

#include "tests/common/TempFolder.h"

// Writes an EdgeSim document file of the given type code into the folder; `propertySets` is the JSON
// array of its property sets. Gives its path.
std::string writeDocument(const sorvane_tests::TempFolder& folder, const std::string& name, std::int32_t type,
                          const std::string& propertySets = "[]");
