#pragma once

#include <cstdint>

#include "edgesim/Session.h"

namespace edgesim {

// Runs an application command (one of solidedge::ids::commands) on the active draft at once; any other
// number has no effect, as a command the draft environment does not know.
void runCommand(Session& session, std::int32_t command);

}  // namespace edgesim
