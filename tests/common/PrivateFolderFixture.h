#pragma once

#include <gtest/gtest.h>

#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempFolder.h"

namespace sorvane_tests {

// For tests of the private folders: a scratch `base` to place them in, and neither of the variables that
// would move them elsewhere, so a test sees only the places it sets itself.
class PrivateFolderFixture : public ::testing::Test {
 protected:
  TempFolder base;
  ScopedEnvironment noRuntime{"XDG_RUNTIME_DIR", nullptr};
  ScopedEnvironment noSocket{"EDGESIM_SOCKET", nullptr};
};

}  // namespace sorvane_tests
