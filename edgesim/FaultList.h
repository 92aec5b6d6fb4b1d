#pragma once

#include <string_view>
#include <vector>

#include "edgesim/Instance.h"
#include "edgesim/objects/MemberTable.h"
#include "solidedge/automation/Member.h"

namespace edgesim {

// The injected faults of an instance. check() carries out the first rule that fires: throws its failure,
// or ends the process, or never returns (FaultAction); a Dialog rule, which only counts while alerts are
// shown, makes it give true.
class FaultList {
 public:
  void add(FaultRule rule) { m_rules.push_back(std::move(rule)); }
  void clear() { m_rules.clear(); }
  // A rule names a member by any of its names or numbers, whichever way the call reached it: `entry` is
  // the member the call found (nullptr when none).
  [[nodiscard]] bool check(std::string_view objectKind, const solidedge::Member& member, bool alertsShown,
                           const MemberTable::Entry* entry = nullptr);

 private:
  static bool matches(const FaultRule& rule, std::string_view objectKind, const solidedge::Member& member,
                      const MemberTable::Entry* entry);

  std::vector<FaultRule> m_rules;
};

}  // namespace edgesim
