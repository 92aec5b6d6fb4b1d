#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "edgesim/Instance.h"
#include "solidedge/automation/Automation.h"

namespace edgesim {

class SimObject;

// The members of one class of automation objects: each reachable by its names and dispatch identifiers.
// A reader serves property gets and method calls alike (callers may use either, as with IDispatch); a
// member with a writer also takes puts. Objects of a class have the same members, so a class builds its
// table once and its objects share it: readers and writers are given the object they serve.
//
// `ids` are Sorvane's numbers for a member (the first is its dispatch id); a member without one gets an
// id of its own from ownIdBase on. Served ids are these as the instance's DispatchIds move them.
class MemberTable {
 public:
  using Reader = std::function<solidedge::Variant(SimObject& self, solidedge::Args&)>;
  using Writer = std::function<void(SimObject& self, const solidedge::Variant&, solidedge::Args&)>;

  static constexpr solidedge::DispId ownIdBase = 0x10000;
  // Added to every positive id when ids are shifted; above every id of a table and every name id of the
  // COM server, so a shifted id never meets an unshifted one.
  static constexpr solidedge::DispId shift = 0x100000;

  struct Entry {
    std::vector<solidedge::DispId> ids;
    std::vector<std::string> names;
    Reader read;
    Writer write;
    solidedge::DispId ownId = 0;

    solidedge::DispId dispatchId() const { return ids.empty() ? ownId : ids.front(); }
  };

  void add(std::vector<solidedge::DispId> ids, std::initializer_list<const char*> names, Reader read,
           Writer write = {});
  // The member by its name where it has one that the table knows, else by its (served) number.
  const Entry* find(const solidedge::Member& member, DispatchIds served = DispatchIds::Standard) const;
  const std::vector<Entry>& entries() const { return m_entries; }

  static solidedge::DispId servedId(solidedge::DispId id, DispatchIds served);

 private:
  const Entry* findName(const std::string& name) const;
  const Entry* findId(solidedge::DispId id, DispatchIds served) const;

  std::vector<Entry> m_entries;
};

// Adds the members of class O to a table: its readers take (O&, Args&) and give a value, its writers take
// (O&, value, Args&).
template <class O>
class MembersOf {
 public:
  explicit MembersOf(MemberTable& table) : m_table(table) {}

  template <class Read>
  void add(std::vector<solidedge::DispId> ids, std::initializer_list<const char*> names, Read read) {
    m_table.add(std::move(ids), names, readerOf(std::move(read)));
  }
  template <class Read, class Write>
  void add(std::vector<solidedge::DispId> ids, std::initializer_list<const char*> names, Read read,
           Write write) {
    m_table.add(
        std::move(ids), names, readerOf(std::move(read)),
        [write = std::move(write)](SimObject& self, const solidedge::Variant& value, solidedge::Args& args) {
          write(static_cast<O&>(self), value, args);
        });
  }

 private:
  template <class Read>
  static MemberTable::Reader readerOf(Read read) {
    return [read = std::move(read)](SimObject& self, solidedge::Args& args) {
      return solidedge::Variant(read(static_cast<O&>(self), args));
    };
  }

  MemberTable& m_table;
};

// The table of class O as `build(MembersOf<O>&)` fills it.
template <class O, class Build>
MemberTable memberTableOf(Build build) {
  MemberTable table;
  MembersOf<O> members(table);
  build(members);
  return table;
}

}  // namespace edgesim
