#pragma once

#include <string>

#include "exchange/DraftOutcome.h"
#include "solidedge/automation/Automation.h"

// Looks at a draft that the exchange has open, outside its copy and paste: once the draft has passed the
// checks, before anything in it changes; and once the exchange has changed it, before it is saved. Called
// on the run's thread between Solid Edge calls; must not throw (what it cannot do is its own concern, never
// the draft's failure).
class DraftStageObserver {
 public:
  virtual ~DraftStageObserver() = default;
  // `path` is the draft as the batch names it.
  virtual void beforeExchange(const std::string& path, const solidedge::Variant& document) noexcept = 0;
  // `outcome` holds what the exchange did to each sheet.
  virtual void afterExchange(const std::string& path, const solidedge::Variant& document,
                             const DraftOutcome& outcome) noexcept = 0;
};
