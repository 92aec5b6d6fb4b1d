#pragma once

#include <memory>

#include "platform/ProcessService.h"

namespace e2e {

// The parent's id of a running process; 0 when there is no such process.
std::uint32_t parentProcessOf(std::uint32_t id);

// The real process census, narrowed to this test process and the processes below it, so that EdgeSims of
// tests running beside this one are not counted as a second Solid Edge.
class DescendantCensus : public platform::ProcessService {
 public:
  explicit DescendantCensus(std::shared_ptr<platform::ProcessService> real) : m_real(std::move(real)) {}

  std::optional<std::vector<platform::ProcessEntry>> snapshot() override;
  std::uint32_t start(const std::string& commandLine) override { return m_real->start(commandLine); }
  bool terminate(std::uint32_t id, std::int32_t exitCode) override { return m_real->terminate(id, exitCode); }
  std::string userName() override { return m_real->userName(); }

 private:
  std::shared_ptr<platform::ProcessService> m_real;
};

}  // namespace e2e
