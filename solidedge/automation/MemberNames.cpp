#include "solidedge/automation/MemberNames.h"

#include "solidedge/automation/Failure.h"

namespace solidedge {

std::optional<DispId> MemberNames::idOfName(const std::string& kind, const Member& member,
                                            const LookUp& lookUp) {
  if (!member.hasName()) return std::nullopt;
  std::optional<DispId> id;
  if (kind.empty()) {
    id = lookUp(member.name());
  } else {
    {
      std::lock_guard lock(m_mutex);
      if (const std::optional<DispId>* found = known(kind, member)) return *found;
    }
    // Looked up unlocked: the look-up is a call into the application, which may take its time.
    id = lookUp(member.name());
    std::lock_guard lock(m_mutex);
    m_ids[kind].try_emplace(member.name(), id);
  }
  if (id && member.hasId() && *id != member.id()) noteDifference(kind, member, *id);
  return id;
}

DispId MemberNames::idToInvoke(const std::string& kind, const Member& member, const LookUp& lookUp) {
  if (std::optional<DispId> id = idOfName(kind, member, lookUp)) return *id;
  if (member.hasId()) return member.id();
  throw Failure(codes::unknownName, "Unknown name: " + member.name());
}

bool MemberNames::knownUnknown(const std::string& kind, const Member& member) {
  if (!member.hasName()) return false;
  std::lock_guard lock(m_mutex);
  const std::optional<DispId>* found = known(kind, member);
  return found && !*found;
}

const std::optional<DispId>* MemberNames::known(const std::string& kind, const Member& member) const {
  const auto names = m_ids.find(kind);
  if (names == m_ids.end()) return nullptr;
  const auto entry = names->second.find(member.name());
  return entry == names->second.end() ? nullptr : &entry->second;
}

void MemberNames::setNotes(Notes notes) {
  std::lock_guard lock(m_mutex);
  m_notes = std::move(notes);
}

void MemberNames::noteDifference(const std::string& kind, const Member& member, DispId applicationId) {
  Notes notes;
  {
    std::lock_guard lock(m_mutex);
    if (!m_noted[kind].insert(member.name()).second || !m_notes) return;
    notes = m_notes;
  }
  notes("The application gives " + (kind.empty() ? std::string() : kind + ".") + member.name() +
        " the dispatch id " + std::to_string(applicationId) + ", not " + std::to_string(member.id()) +
        "; it is called by its name");
}

}  // namespace solidedge
