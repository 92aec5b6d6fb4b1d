#include "solidedge/automation/MemberNames.h"

#include <algorithm>

#include "solidedge/automation/Failure.h"

namespace solidedge {
namespace {

std::string lowerAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

}  // namespace

std::optional<DispId> MemberNames::idOfName(const std::string& kind, const Member& member,
                                            const LookUp& lookUp) {
  if (!member.hasName()) return std::nullopt;
  std::optional<DispId> id;
  if (kind.empty()) {
    id = lookUp(member.name());
  } else {
    const auto key = std::make_pair(kind, lowerAscii(member.name()));
    {
      std::lock_guard lock(m_mutex);
      auto known = m_ids.find(key);
      if (known != m_ids.end()) return known->second;
    }
    // Looked up unlocked: the look-up is a call into the application, which may take its time.
    id = lookUp(member.name());
    std::lock_guard lock(m_mutex);
    m_ids.emplace(key, id);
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
  auto known = m_ids.find(std::make_pair(kind, lowerAscii(member.name())));
  return known != m_ids.end() && !known->second;
}

void MemberNames::setNotes(Notes notes) {
  std::lock_guard lock(m_mutex);
  m_notes = std::move(notes);
}

void MemberNames::noteDifference(const std::string& kind, const Member& member, DispId applicationId) {
  Notes notes;
  {
    std::lock_guard lock(m_mutex);
    if (!m_noted.insert(kind + "." + lowerAscii(member.name())).second || !m_notes) return;
    notes = m_notes;
  }
  notes("The application gives " + (kind.empty() ? std::string() : kind + ".") + member.name() +
        " the dispatch id " + std::to_string(applicationId) + ", not " + std::to_string(member.id()) +
        "; it is called by its name");
}

}  // namespace solidedge
