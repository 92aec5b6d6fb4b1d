#pragma once

#include <cstdint>

#include "edgesim/Session.h"

namespace edgesim {

// Runs an application command (one of solidedge::ids::commands) on the active draft; unknown commands fail.
void runCommand(Session& session, std::int32_t command);

}  // namespace edgesim
