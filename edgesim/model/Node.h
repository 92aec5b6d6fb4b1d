#pragma once

namespace edgesim {

// Base of every model element that can be taken out of its document (deleted, removed, closed).
// Automation objects still pointing at a detached element fail instead of acting on stale data.
struct Node {
  bool detached = false;
};

}  // namespace edgesim
