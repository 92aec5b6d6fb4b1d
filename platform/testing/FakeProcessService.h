#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ProcessService.h"

namespace platform::testing {

// A scripted process list. Started commands appear as processes named after the command's program (the
// file name of its first word) and stay until terminated, removed, or ended by the `endsWhen` callback.
class FakeProcessService : public ProcessService {
 public:
  struct Started {
    std::uint32_t id;
    std::string commandLine;
  };
  struct Terminated {
    std::uint32_t id;
    std::int32_t exitCode;
  };

  std::optional<std::vector<ProcessEntry>> snapshot() override;
  std::uint32_t start(const std::string& commandLine) override;
  bool terminate(std::uint32_t id, std::int32_t exitCode) override;
  std::string userName() override { return m_userName; }

  // Script
  std::uint32_t add(const std::string& exeName);  // gives the new process's id
  void add(ProcessEntry entry) { m_entries.push_back(std::move(entry)); }
  void remove(std::uint32_t id);
  std::vector<ProcessEntry>& entries() { return m_entries; }
  void setSnapshotFails(bool fails) { m_snapshotFails = fails; }
  void setStartFails(bool fails) { m_startFails = fails; }  // start throws ServiceError
  // Asked for each started process that still runs, before each snapshot; true ends it.
  void endsWhen(std::function<bool(const Started&)> ended) { m_ended = std::move(ended); }
  void setUserName(std::string name) { m_userName = std::move(name); }

  const std::vector<Started>& started() const { return m_started; }
  const std::vector<Terminated>& terminated() const { return m_terminated; }
  int snapshots() const { return m_snapshots; }

 private:
  bool running(std::uint32_t id) const;

  std::vector<ProcessEntry> m_entries;
  std::vector<Started> m_started;
  std::vector<Terminated> m_terminated;
  std::function<bool(const Started&)> m_ended;
  std::string m_userName = "tester";
  std::uint32_t m_nextId = 1000;
  int m_snapshots = 0;
  bool m_snapshotFails = false;
  bool m_startFails = false;
};

}  // namespace platform::testing
