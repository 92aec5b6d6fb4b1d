#include "edgesim/FaultList.h"

namespace edgesim {

bool FaultList::matches(const FaultRule& rule, std::string_view objectKind, const solidedge::Member& member) {
  if (!rule.object.empty() && rule.object != objectKind) return false;
  if (member.isId()) return rule.member == std::to_string(member.id());
  return member.is(rule.member);
}

void FaultList::check(std::string_view objectKind, const solidedge::Member& member) {
  for (FaultRule& rule : m_rules) {
    if (!matches(rule, objectKind, member)) continue;
    if (rule.skip > 0) {
      --rule.skip;
      continue;
    }
    if (rule.times == 0) continue;
    if (rule.times > 0) --rule.times;
    throw rule.failure;
  }
}

}  // namespace edgesim
