#pragma once

#include <memory>
#include <vector>

#include "edgesim/Instance.h"

namespace edgesim::com {

struct ComServerOptions {
  // Started by COM (-Embedding): the server also ends when its last client has gone.
  bool startedByCom = false;
  // Calls these rules match are rejected as by a busy application (RPC_E_CALL_REJECTED).
  std::vector<FaultRule> busy;
};

// EdgeSim as a COM local server: the application's class factory registered for this process, the
// application and the user commands in the running object table, and the message loop that a
// single-threaded apartment needs to serve calls. Runs until Quit, the console's end, or (COM start) the
// last client. Throws Failure when COM refuses the registration.
void runComServer(std::shared_ptr<Instance> instance, const ComServerOptions& options);

}  // namespace edgesim::com
