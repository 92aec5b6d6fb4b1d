#pragma once

#include <string>

namespace edgesim {

// EdgeSim's per-user socket: $EDGESIM_SOCKET (an absolute file path), else
// $XDG_RUNTIME_DIR/EdgeSim/socket, else /tmp/EdgeSim-<uid>/socket. Its folder, the runtime folder, also
// holds the clipboard that EdgeSim and Sorvane share. The folder is created with mode 0700 at each
// lookup; throws platform::ServiceError when it is a link or another user owns it.
std::string socketPath();
std::string runtimeFolder();

}  // namespace edgesim
