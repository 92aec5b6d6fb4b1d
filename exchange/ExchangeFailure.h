#pragma once

#include <exception>

#include "platform/ServiceError.h"
#include "solidedge/automation/Failure.h"

namespace draft {

// Any failure inside the exchange as the automation failure that its failure handling reports: a
// platform failure keeps its number, any other exception is reported with the code 0.
inline solidedge::Failure failureOf(const std::exception& error) {
  if (const auto* failure = dynamic_cast<const solidedge::Failure*>(&error)) return *failure;
  if (const auto* service = dynamic_cast<const platform::ServiceError*>(&error))
    return solidedge::Failure(service->number(), service->description());
  return solidedge::Failure(0, error.what());
}

}  // namespace draft
