#pragma once

#include "edgesim/Instance.h"
#include "edgesim/server/ClientCommands.h"
#include "solidedge/automation/Object.h"

namespace edgesim::com {

// The command-line client's commands (open, save, close, list, answer, quit, ping) as members of one object,
// so that `EdgeSim open FILE` and the others reach the running EdgeSim through COM as a user's actions.
class UserCommandsObject : public solidedge::Object {
 public:
  explicit UserCommandsObject(Instance& instance) : m_commands(instance) {}

  solidedge::Variant get(const solidedge::Member& member, solidedge::Args& args) override;
  void put(const solidedge::Member& member, const solidedge::Variant& value, solidedge::Args& args) override;
  solidedge::Variant call(const solidedge::Member& member, solidedge::Args& args) override;
  std::vector<solidedge::Variant> items() override;

 private:
  server::ClientCommands m_commands;
};

}  // namespace edgesim::com
