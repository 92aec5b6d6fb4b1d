/*
 * Narrows a process list to this test process and its descendants by following parent ids in /proc
 * up to our own id.
 */
#include "tests/e2e/DescendantCensus.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace e2e {

// From /proc/<id>/stat. The name field may hold blanks and parentheses, so the fields are counted from
// its last ")".
std::uint32_t parentProcessOf(std::uint32_t id) {
  std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto close = line.rfind(')');
  if (close == std::string::npos) return 0;
  // For "12 (a) b) S 7" the rest is " S 7", which gives parent 7.
  std::istringstream fields(line.substr(close + 1));
  std::string state;
  std::uint32_t parent = 0;
  fields >> state >> parent;
  return parent;
}

namespace {

bool descendsFromUs(std::uint32_t id) {
  const auto self = static_cast<std::uint32_t>(getpid());
  // The climb ends at id 1 or at the 0 of a vanished process; 64 steps bound it in case ids change
  // meanwhile.
  for (int depth = 0; id > 1 && depth < 64; ++depth) {
    if (id == self) return true;
    id = parentProcessOf(id);
  }
  return false;
}

}  // namespace

std::optional<std::vector<platform::ProcessEntry>> DescendantCensus::snapshot() {
  auto all = m_real->snapshot();
  // A failed census stays a failure instead of turning into an empty list.
  if (!all) return all;
  std::vector<platform::ProcessEntry> ours;
  for (const platform::ProcessEntry& entry : *all) {
    if (descendsFromUs(entry.id)) ours.push_back(entry);
  }
  return ours;
}

}  // namespace e2e
