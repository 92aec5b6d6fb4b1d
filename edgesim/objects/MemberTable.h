#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "solidedge/automation/Automation.h"

namespace edgesim {

class SimObject;

// The members of one class of automation objects: each reachable by its dispatch identifiers and names.
// A reader serves property gets and method calls alike (callers may use either, as with IDispatch); a
// member with a writer also takes puts. Objects of a class have the same members, so a class builds its
// table once and its objects share it: readers and writers are given the object they serve.
class MemberTable {
 public:
  using Reader = std::function<solidedge::Variant(SimObject& self, solidedge::Args&)>;
  using Writer = std::function<void(SimObject& self, const solidedge::Variant&, solidedge::Args&)>;

  struct Entry {
    std::vector<solidedge::DispId> ids;
    std::vector<std::string> names;
    Reader read;
    Writer write;
  };

  void add(std::vector<solidedge::DispId> ids, std::initializer_list<const char*> names, Reader read,
           Writer write = {});
  const Entry* find(const solidedge::Member& member) const;

 private:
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
