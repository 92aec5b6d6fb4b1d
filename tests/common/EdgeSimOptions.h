#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace sorvane_tests {

// The environment variable by which a test configuration runs the end-to-end suites against an EdgeSim
// served with further options (such as "--dispatch-ids shifted"), blank-separated.
inline constexpr const char* edgeSimOptionsVariable = "SORVANE_TEST_EDGESIM_OPTIONS";

// The options every EdgeSim server of an end-to-end test is given after "serve".
inline std::vector<std::string> edgeSimOptions() {
  const char* given = std::getenv(edgeSimOptionsVariable);
  std::vector<std::string> options;
  std::istringstream words(given ? given : "");
  for (std::string word; words >> word;)
    options.push_back(word);
  return options;
}

}  // namespace sorvane_tests
