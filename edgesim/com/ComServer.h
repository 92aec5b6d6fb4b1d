#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "edgesim/Instance.h"

namespace edgesim::com {

struct ComServerOptions {
  // Started by COM (-Embedding): the server also ends when its last client has gone.
  bool startedByCom = false;
  // Calls these rules match are rejected as by a busy application (RPC_E_CALL_REJECTED).
  std::vector<FaultRule> busy;
  // How late the class object is registered and the application put in the running object table; none:
  // never (the server runs, but no client reaches it), as an application stuck in its start-up.
  std::optional<std::chrono::milliseconds> classObjectDelay = std::chrono::milliseconds(0);
};

// EdgeSim as a COM local server: the application's class factory registered for this process, the
// application and the user commands in the running object table, and the message loop that a
// single-threaded apartment needs to serve calls. Runs until Quit, the console's end, or (COM start) the
// last client. Throws Failure when COM refuses the registration.
void runComServer(std::shared_ptr<Instance> instance, const ComServerOptions& options);

}  // namespace edgesim::com
