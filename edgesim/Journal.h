#pragma once

#include <vector>

#include "edgesim/Instance.h"

namespace edgesim {

// The record of every automation call an instance served, in order, while it is kept.
class Journal {
 public:
  void record(JournalEntry entry) {
    if (m_kept) m_entries.push_back(std::move(entry));
  }
  const std::vector<JournalEntry>& entries() const { return m_entries; }
  void clear() { m_entries.clear(); }
  // Whether calls are recorded (they are by default); callers may skip describing a call when not.
  bool kept() const { return m_kept; }
  void keep(bool kept) { m_kept = kept; }

 private:
  std::vector<JournalEntry> m_entries;
  bool m_kept = true;
};

}  // namespace edgesim
