#include "edgesim/FaultList.h"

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

bool FaultList::matches(const FaultRule& rule, std::string_view objectKind, const solidedge::Member& member) {
  if (!rule.object.empty() && rule.object != objectKind) return false;
  if (member.isId()) return rule.member == std::to_string(member.id());
  return member.is(rule.member);
}

bool FaultList::check(std::string_view objectKind, const solidedge::Member& member, bool alertsShown) {
  for (FaultRule& rule : m_rules) {
    if (rule.action == FaultAction::Dialog && !alertsShown) continue;
    if (!matches(rule, objectKind, member)) continue;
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
