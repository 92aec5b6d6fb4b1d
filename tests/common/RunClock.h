#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/FakeClock.h"
#include "tests/common/EdgeSimOptions.h"

namespace sorvane_tests {

// The clock of an end-to-end run: a fake one, so that the dates and times the run shows are the test's,
// whose pauses and effect waits also last in real time where the configuration's EdgeSim makes commands
// take effect late (the waits would otherwise run out before any effect).
inline std::shared_ptr<platform::testing::FakeClock> runClock() {
  auto clock = std::make_shared<platform::testing::FakeClock>();
  const std::vector<std::string> options = edgeSimOptions();
  if (std::find(options.begin(), options.end(), "--command-latency") != options.end())
    clock->makeSleepsLast();
  return clock;
}

}  // namespace sorvane_tests
