/*
 * Keeps the entries that automation calls are dispatched through and finds the one for a requested
 * member.
 */
#include "edgesim/objects/MemberTable.h"

#include <algorithm>

namespace edgesim {

void MemberTable::add(std::vector<solidedge::DispId> ids, std::initializer_list<const char*> names,
                      Reader read, Writer write) {
  m_entries.push_back(Entry{std::move(ids), std::vector<std::string>(names.begin(), names.end()),
                            std::move(read), std::move(write)});
}

// Searches in the order of adding, by identifier or by name, and the first match wins. The result
// points into m_entries, so a later add can invalidate it; null means no match.
const MemberTable::Entry* MemberTable::find(const solidedge::Member& member) const {
  for (const Entry& entry : m_entries) {
    bool found = member.isId() ? std::find(entry.ids.begin(), entry.ids.end(), member.id()) != entry.ids.end()
                               : std::any_of(entry.names.begin(), entry.names.end(),
                                             [&](const std::string& name) { return member.is(name); });
    if (found) return &entry;
  }
  return nullptr;
}

}  // namespace edgesim
