#pragma once

#include <chrono>
#include <optional>

namespace solidedge {

// When to try again a call that the application rejected because it is busy: after a short pause, until
// the call has been rejected for longer than the limit.
class BusyRetry {
 public:
  BusyRetry(std::chrono::milliseconds limit, std::chrono::milliseconds pause)
      : m_limit(limit), m_pause(pause) {}

  // The pause before the next try of a call first made `elapsed` ago; none once the limit is reached.
  std::optional<std::chrono::milliseconds> pauseAfter(std::chrono::milliseconds elapsed) const {
    if (elapsed >= m_limit) return std::nullopt;
    return m_pause;
  }

 private:
  std::chrono::milliseconds m_limit;
  std::chrono::milliseconds m_pause;
};

}  // namespace solidedge
