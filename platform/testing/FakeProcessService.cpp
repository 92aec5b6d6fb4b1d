/*
 * Simulates a process list in memory. start adds an entry and remembers its command; snapshot
 * first lets the callback end started processes, then returns a copy of the entries that are left.
 * The callback is asked about started commands, not about entries the script adds.
 */
#include "platform/testing/FakeProcessService.h"

#include <algorithm>

#include "platform/ServiceError.h"

namespace platform::testing {

namespace {

// The file name of the command's first word, quotes allowed around it.
std::string programName(const std::string& commandLine) {
  const auto begin = commandLine.find_first_not_of(' ');
  if (begin == std::string::npos) return {};
  std::string word;
  if (commandLine[begin] == '"') {
    const auto close = commandLine.find('"', begin + 1);
    word = commandLine.substr(begin + 1, close == std::string::npos ? std::string::npos : close - begin - 1);
  } else {
    word = commandLine.substr(begin, commandLine.find(' ', begin) - begin);
  }
  // Without a slash find_last_of gives npos, and npos + 1 is 0, so the whole word stays. "C:\My
  // Tools\run.exe" in quotes gives run.exe.
  return word.substr(word.find_last_of("/\\") + 1);
}

}  // namespace

std::optional<std::vector<ProcessEntry>> FakeProcessService::snapshot() {
  ++m_snapshots;
  if (m_ended) {
    // By index: the callback may start further processes.
    for (std::size_t i = 0; i < m_started.size(); ++i) {
      // A copy, because a start from inside the callback can grow m_started and invalidate
      // references into it.
      const Started process = m_started[i];
      if (running(process.id) && m_ended(process)) remove(process.id);
    }
  }
  // Checked after the callbacks, so a failing snapshot still counts and still ends processes.
  if (m_snapshotFails) return std::nullopt;
  return m_entries;
}

std::uint32_t FakeProcessService::start(const std::string& commandLine) {
  if (m_startFails) throw ServiceError(errors::fileNotFound, "Cannot start \"" + commandLine + "\"");
  const std::uint32_t id = add(programName(commandLine));
  m_started.push_back({id, commandLine});
  return id;
}

bool FakeProcessService::terminate(std::uint32_t id, std::int32_t exitCode) {
  // An unknown or already ended id leaves no record in m_terminated.
  if (!running(id)) return false;
  remove(id);
  m_terminated.push_back({id, exitCode});
  return true;
}

std::uint32_t FakeProcessService::add(const std::string& exeName) {
  const std::uint32_t id = m_nextId++;
  m_entries.push_back({id, exeName});
  return id;
}

void FakeProcessService::remove(std::uint32_t id) {
  std::erase_if(m_entries, [id](const ProcessEntry& entry) { return entry.id == id; });
}

bool FakeProcessService::running(std::uint32_t id) const {
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [id](const ProcessEntry& entry) { return entry.id == id; });
}

}  // namespace platform::testing
