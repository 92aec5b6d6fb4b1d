#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edgesim/protocol/HandleMap.h"
#include "edgesim/protocol/Protocol.h"
#include "solidedge/automation/Args.h"
#include "solidedge/automation/Member.h"
#include "solidedge/automation/Variant.h"

namespace edgesim::protocol {

// One read of a batch; its target is `handle` or, when `read` is given, the result of that earlier read.
struct BatchRead {
  Handle handle = applicationHandle;
  std::optional<std::size_t> read;
  Operation operation = Operation::Get;  // Get, Items, Each or Call
  solidedge::Member member = solidedge::DispId{0};
  std::vector<solidedge::Variant> args;
  std::vector<solidedge::NamedArg> named;  // a call's only
  bool targetOnly = false;                 // answered without what it gives (see Protocol.h)
};

// References a client drops on one handle.
struct Release {
  Handle handle = applicationHandle;
  std::int64_t count = 1;
};

struct Request {
  RequestId id = 0;
  Handle handle = applicationHandle;
  Operation operation = Operation::Get;
  solidedge::Member member = solidedge::DispId{0};
  solidedge::Args args;
  solidedge::Variant value;       // put only
  std::vector<Release> releases;  // release only
  std::vector<BatchRead> reads;   // batch only
};

// The request as one line with its newline.
std::string encodeRequest(const Request& request, HandleMap& handles);
// Throws ProtocolError (with the id when it could be read) for a line that is no valid request.
Request parseRequest(std::string_view line, HandleMap& handles);

}  // namespace edgesim::protocol
