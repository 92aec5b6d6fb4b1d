#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "solidedge/automation/Automation.h"

namespace edgesim {

// The members of one automation object: each reachable by its dispatch identifiers and names. A reader
// serves property gets and method calls alike (callers may use either, as with IDispatch); a member with
// a writer also takes puts.
class MemberTable {
 public:
  using Reader = std::function<solidedge::Variant(solidedge::Args&)>;
  using Writer = std::function<void(const solidedge::Variant&, solidedge::Args&)>;

  struct Entry {
    std::vector<solidedge::DispId> ids;
    std::vector<std::string> names;
    Reader read;
    Writer write;
  };

  void add(std::initializer_list<solidedge::DispId> ids, std::initializer_list<const char*> names,
           Reader read, Writer write = {});
  const Entry* find(const solidedge::Member& member) const;

 private:
  std::vector<Entry> m_entries;
};

}  // namespace edgesim
