#include "solidedge/automation/ApplicationStart.h"

#include "solidedge/automation/Failure.h"

namespace solidedge {

ObjectRef startOnceMore(const std::function<ObjectRef()>& startOnce) {
  for (int attempt = 1;; ++attempt) {
    try {
      return startOnce();
    } catch (const Failure& failure) {
      if (failure.code() != codes::serverExecutionFailed) throw;
      if (attempt < 2) continue;
      throw Failure(failure.code(), "Solid Edge was started but does not answer (" + hexCode(failure.code()) +
                                        "; ended and started once more): " + failure.description());
    }
  }
}

}  // namespace solidedge
