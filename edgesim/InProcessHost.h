#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "edgesim/Instance.h"
#include "solidedge/automation/Host.h"

namespace edgesim {

// Host for tests: attach finds `running` (when set and not quit); start makes a new instance through
// `starter` (when given) and remembers it as running. Other prog ids fail as not registered.
class InProcessHost : public solidedge::Host {
 public:
  using Starter = std::function<std::shared_ptr<Instance>()>;
  explicit InProcessHost(std::shared_ptr<Instance> running = nullptr, Starter starter = {});

  solidedge::ObjectRef attach(std::string_view progId) override;
  solidedge::ObjectRef start(std::string_view progId) override;

  std::shared_ptr<Instance> running() const;
  int startCount() const;

 private:
  std::shared_ptr<Instance> m_running;
  Starter m_starter;
  int m_startCount = 0;
};

}  // namespace edgesim
