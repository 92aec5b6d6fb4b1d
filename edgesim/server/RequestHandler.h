#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edgesim/Instance.h"
#include "edgesim/protocol/Answer.h"
#include "edgesim/protocol/Request.h"
#include "edgesim/server/ClientCommands.h"
#include "edgesim/server/HandleTable.h"
#include "solidedge/automation/CallBatch.h"

namespace edgesim::server {

// Serves one request line of one connection against the application and gives the answer line (none for
// a release). Every failure, of the protocol or of the called member, becomes a failure answer.
class RequestHandler {
 public:
  explicit RequestHandler(Instance& instance) : m_commands(instance) {}

  std::optional<std::string> handle(std::string_view line, HandleTable& handles);
  std::string oversized() const;

 private:
  protocol::Answer perform(protocol::Request& request, HandleTable& handles);
  static std::vector<protocol::ReadAnswer> performBatch(const protocol::Request& request,
                                                        HandleTable& handles);
  static std::vector<protocol::ReadAnswer> performEach(solidedge::CallBatch& batch,
                                                       solidedge::CallBatch::Read read, bool targetOnly);

  ClientCommands m_commands;
};

}  // namespace edgesim::server
