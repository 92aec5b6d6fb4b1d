#pragma once

#include <string>

// What a caller may wrap around each draft of a batch: a step before the exchange takes the draft, which
// may pass it over or end the loop, and one after the exchange is done with it, before the run's observer
// hears of the step.
class DraftGuard {
 public:
  enum class Go { Exchange, PassOver, EndRun };

  virtual ~DraftGuard() = default;
  // The part of the step before that must come before anything of the run opens the draft: a guard that
  // opens drafts itself calls it on the guard it wraps first. beforeDraft does it too when it was not.
  virtual Go beforeOpening(const std::string& path) {
    (void)path;
    return Go::Exchange;
  }
  virtual Go beforeDraft(const std::string& path) = 0;
  virtual void afterDraft(const std::string& path) = 0;
};
