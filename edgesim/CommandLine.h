#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "solidedge/automation/Variant.h"

namespace edgesim {

// What the EdgeSim executable does on its platform; the command line around it is the same everywhere.
struct PlatformCommands {
  // Runs the application with the options after `serve`; gives the exit code.
  std::function<int(const std::vector<std::string>& options)> serve;
  // Asks the running instance (open, save, close, list, answer, quit) with its arguments; throws
  // std::runtime_error saying so when none runs.
  std::function<solidedge::Variant(const std::string& command, std::vector<solidedge::Variant> arguments)>
      ask;
  // Commands of this platform alone, by name (the arguments after it), each giving its exit code.
  std::map<std::string, std::function<int(const std::vector<std::string>& arguments)>> more;
  // The lines of the usage text that describe the platform's own options and commands.
  std::string usageOptions;
  std::string usageCommands;
};

// Exit 0 done, 1 failed (the reason on stderr), 2 usage. Nothing escapes.
int runCommandLine(const std::vector<std::string>& arguments, const PlatformCommands& commands);

}  // namespace edgesim
