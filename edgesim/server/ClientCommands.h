#pragma once

#include <string>

#include "edgesim/Instance.h"
#include "solidedge/automation/Args.h"
#include "solidedge/automation/Variant.h"

namespace edgesim::server {

// What the command-line client asks of the running application, as a user would do it: open, save,
// close, list and quit; ping answers with the server's process id so a caller can tell it is alive.
class ClientCommands {
 public:
  explicit ClientCommands(Instance& instance) : m_instance(instance) {}

  // Throws Failure for an unknown command, a missing argument or a failing operation.
  solidedge::Variant run(const std::string& command, const solidedge::Args& args);

 private:
  Instance& m_instance;
};

}  // namespace edgesim::server
