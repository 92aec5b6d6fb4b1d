#pragma once

#include <optional>

#include "batch/BatchSession.h"

class ApplicationWatchdog;
class DraftPlanner;
namespace solidedge {
class Variant;
}

// The dry run: each draft of the session opened read-only and planned, nothing written. An application
// that stops answering is ended and the plan stops there.
class DryRun {
 public:
  explicit DryRun(BatchSession& session) : m_session(session) {}

  std::optional<Stop> planRun();

 private:
  // Each step of the application starts its time anew.
  void timeTheApplication(ApplicationWatchdog& watchdog) const;
  std::optional<Stop> planWithTheApplication(ApplicationWatchdog& watchdog);
  std::optional<Stop> planDrafts(DraftPlanner& planner, const solidedge::Variant& objVorlage,
                                 ApplicationWatchdog& watchdog);

  BatchSession& m_session;
};
