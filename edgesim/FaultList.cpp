#include "edgesim/FaultList.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace edgesim {
namespace {

[[noreturn]] void hangForever() {
  while (true)
    std::this_thread::sleep_for(std::chrono::hours(1));
}

}  // namespace

bool FaultList::matches(const FaultRule& rule, std::string_view objectKind, const solidedge::Member& member,
                        const MemberTable::Entry* entry) {
  if (!rule.object.empty() && rule.object != objectKind) return false;
  if (member.is(rule.member) || (member.hasId() && rule.member == std::to_string(member.id()))) return true;
  if (!entry) return false;
  const solidedge::Member named(rule.member);
  return std::any_of(entry->names.begin(), entry->names.end(),
                     [&](const std::string& name) { return named.is(name); }) ||
         std::any_of(entry->ids.begin(), entry->ids.end(),
                     [&](solidedge::DispId id) { return rule.member == std::to_string(id); });
}

bool FaultList::check(std::string_view objectKind, const solidedge::Member& member, bool alertsShown,
                      const MemberTable::Entry* entry) {
  for (FaultRule& rule : m_rules) {
    if (rule.action == FaultAction::Dialog && !alertsShown) continue;
    if (!matches(rule, objectKind, member, entry)) continue;
    if (rule.skip > 0) {
      --rule.skip;
      continue;
    }
    if (rule.times == 0) continue;
    if (rule.times > 0) --rule.times;
    switch (rule.action) {
      case FaultAction::Crash:
        // No destructors, no flushing, no answer: what the client sees of a crashed application.
        std::_Exit(crashExitStatus);
      case FaultAction::Hang:
        hangForever();
      case FaultAction::Dialog:
        return true;
      case FaultAction::Fail:
        break;
    }
    throw rule.failure;
  }
  return false;
}

}  // namespace edgesim
