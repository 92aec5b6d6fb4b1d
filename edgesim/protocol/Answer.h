#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edgesim/protocol/HandleMap.h"
#include "edgesim/protocol/Protocol.h"
#include "solidedge/automation/Failure.h"
#include "solidedge/automation/Variant.h"

namespace edgesim::protocol {

// The outcome of one read of a batch; a read over each element has one per element (unless it failed).
// A read sent as targetOnly that succeeded is only `kept` (an items read gives its `count` instead).
struct ReadAnswer {
  solidedge::Variant value;
  std::optional<solidedge::Failure> failure;
  std::optional<std::vector<ReadAnswer>> elements;
  bool kept = false;
  std::optional<std::size_t> count = std::nullopt;
};

struct Answer {
  std::optional<RequestId> id;  // empty when the request's id could not be read
  solidedge::Variant value;
  std::optional<std::vector<solidedge::Variant>> byRef;
  std::optional<solidedge::Failure> failure;
  std::optional<std::vector<ReadAnswer>> answers;  // a batch's
};

// The answer as one line with its newline.
std::string encodeAnswer(const Answer& answer, HandleMap& handles);
std::string encodeFailure(std::optional<RequestId> id, const solidedge::Failure& failure);
// Throws ProtocolError for a line that is no valid answer.
Answer parseAnswer(std::string_view line, HandleMap& handles);

}  // namespace edgesim::protocol
