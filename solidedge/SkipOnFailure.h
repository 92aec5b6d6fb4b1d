#pragma once

#include <utility>

#include "platform/ServiceError.h"
#include "solidedge/automation/Failure.h"

namespace solidedge {

// Runs one step of the window or of a run whose failure must not stop the steps after it: a failure of
// the CAD application (Failure) or of a platform service (ServiceError) is skipped, silently, as the
// program's steps are specified to skip it. Gives false when the step failed. Anything else (a fault of
// the program itself) passes on to the handler that called the step.
template <class Step>
bool skipOnFailure(Step&& step) {
  try {
    std::forward<Step>(step)();
    return true;
  } catch (const Failure&) {
    return false;
  } catch (const platform::ServiceError&) {
    return false;
  }
}

}  // namespace solidedge
