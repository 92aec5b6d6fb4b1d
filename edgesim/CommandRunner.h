#pragma once

#include <cstdint>

#include "edgesim/Session.h"

namespace edgesim {

namespace commands {
constexpr std::int32_t backgroundView = 10211;
constexpr std::int32_t workingView = 10212;
constexpr std::int32_t copy = 57634;
constexpr std::int32_t deleteSelection = 40212;
constexpr std::int32_t paste = 11099;
}  // namespace commands

// Runs an application command on the active draft; unknown commands fail.
void runCommand(Session& session, std::int32_t command);

}  // namespace edgesim
