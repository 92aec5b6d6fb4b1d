#pragma once

#include <string_view>
#include <vector>

#include "edgesim/Instance.h"
#include "solidedge/automation/Member.h"

namespace edgesim {

// The injected faults of an instance. check() carries out the first rule that fires: throws its failure,
// or ends the process, or never returns (FaultAction); a Dialog rule, which only counts while alerts are
// shown, makes it give true.
class FaultList {
 public:
  void add(FaultRule rule) { m_rules.push_back(std::move(rule)); }
  void clear() { m_rules.clear(); }
  [[nodiscard]] bool check(std::string_view objectKind, const solidedge::Member& member, bool alertsShown);

 private:
  static bool matches(const FaultRule& rule, std::string_view objectKind, const solidedge::Member& member);

  std::vector<FaultRule> m_rules;
};

}  // namespace edgesim
