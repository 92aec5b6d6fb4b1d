#pragma once

#include <vector>

#include "edgesim/Instance.h"

namespace edgesim {

// The record of every automation call an instance served, in order.
class Journal {
 public:
  void record(JournalEntry entry) { m_entries.push_back(std::move(entry)); }
  const std::vector<JournalEntry>& entries() const { return m_entries; }
  void clear() { m_entries.clear(); }

 private:
  std::vector<JournalEntry> m_entries;
};

}  // namespace edgesim
