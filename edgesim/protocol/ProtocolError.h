#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "edgesim/protocol/Protocol.h"

namespace edgesim::protocol {

// A line that does not follow the protocol. Carries the request id when it could be read, so the failure
// answer still reaches the right caller.
class ProtocolError : public std::runtime_error {
 public:
  explicit ProtocolError(const std::string& description, std::optional<RequestId> id = std::nullopt)
      : std::runtime_error(description), m_id(id) {}

  const std::optional<RequestId>& id() const noexcept { return m_id; }

 private:
  std::optional<RequestId> m_id;
};

}  // namespace edgesim::protocol
