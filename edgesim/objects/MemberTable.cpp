#include "edgesim/objects/MemberTable.h"

#include <algorithm>

namespace edgesim {

void MemberTable::add(std::vector<solidedge::DispId> ids, std::initializer_list<const char*> names,
                      Reader read, Writer write) {
  const auto ownId = static_cast<solidedge::DispId>(ownIdBase + m_entries.size());
  m_entries.push_back(Entry{std::move(ids), std::vector<std::string>(names.begin(), names.end()),
                            std::move(read), std::move(write), ownId});
}

const MemberTable::Entry* MemberTable::find(const solidedge::Member& member, DispatchIds served) const {
  if (member.hasName()) {
    if (const Entry* entry = findName(member.name())) return entry;
  }
  return member.hasId() ? findId(member.id(), served) : nullptr;
}

solidedge::DispId MemberTable::servedId(solidedge::DispId id, DispatchIds served) {
  return served == DispatchIds::Shifted && id > 0 ? id + shift : id;
}

const MemberTable::Entry* MemberTable::findName(const std::string& name) const {
  const solidedge::Member wanted(name);
  for (const Entry& entry : m_entries) {
    if (std::any_of(entry.names.begin(), entry.names.end(),
                    [&](const std::string& known) { return wanted.is(known); }))
      return &entry;
  }
  return nullptr;
}

const MemberTable::Entry* MemberTable::findId(solidedge::DispId id, DispatchIds served) const {
  for (const Entry& entry : m_entries) {
    const auto isServed = [&](solidedge::DispId own) { return servedId(own, served) == id; };
    if (std::any_of(entry.ids.begin(), entry.ids.end(), isServed) || isServed(entry.ownId)) return &entry;
  }
  return nullptr;
}

}  // namespace edgesim
