#pragma once

#include <string>

#include "edgesim/protocol/Protocol.h"
#include "solidedge/automation/Variant.h"

namespace edgesim::protocol {

// How one side of a connection turns objects into handles and back while values are encoded or decoded.
class HandleMap {
 public:
  virtual ~HandleMap() = default;
  // The handle that stands for a non-empty object on the wire; throws Failure when it cannot be sent.
  virtual Handle handleFor(const solidedge::ObjectRef& object) = 0;
  // The object for a handle read from the wire; throws ProtocolError for an unknown handle.
  virtual solidedge::ObjectRef objectFor(Handle handle) = 0;
  // As objectFor, for an object the wire says is of `kind` (empty when it does not say).
  virtual solidedge::ObjectRef objectOfKind(Handle handle, const std::string& kind) {
    static_cast<void>(kind);
    return objectFor(handle);
  }
  // The kind of object to tell the other side with its handle; empty: none.
  virtual std::string kindOf(const solidedge::ObjectRef& object) {
    static_cast<void>(object);
    return {};
  }
};

}  // namespace edgesim::protocol
