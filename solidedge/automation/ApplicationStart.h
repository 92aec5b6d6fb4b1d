#pragma once

#include <chrono>
#include <functional>

#include "solidedge/automation/Variant.h"

namespace solidedge {

// How long an application that a host started has to become reachable before the host ends it. A cold
// CAD application takes seconds to start; one that takes longer than this is taken as not answering.
inline constexpr std::chrono::seconds activationLimit{30};

// Starts an application through `startOnce`. A start that fails with serverExecutionFailed (what it
// started did not answer within its bound and has been ended) is tried once more; when that one does not
// answer either, the failure keeps the code and says in words what failed, with the code in hex. Other
// failures pass at once.
ObjectRef startOnceMore(const std::function<ObjectRef()>& startOnce);

}  // namespace solidedge
