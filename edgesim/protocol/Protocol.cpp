#include "edgesim/protocol/Protocol.h"

namespace edgesim::protocol {

std::string_view operationName(Operation operation) {
  switch (operation) {
    case Operation::Get:
      return "get";
    case Operation::Put:
      return "put";
    case Operation::Call:
      return "call";
    case Operation::Items:
      return "items";
    case Operation::Release:
      return "release";
    case Operation::Command:
      return "command";
    case Operation::Batch:
      return "batch";
    case Operation::Each:
      return "each";
    case Operation::Ids:
      return "ids";
  }
  return "get";
}

}  // namespace edgesim::protocol
