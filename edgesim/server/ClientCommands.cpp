#include "edgesim/server/ClientCommands.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "solidedge/automation/ObjectModelIds.h"

namespace edgesim::server {
namespace {

std::string pathArgument(const solidedge::Args& args) {
  // A missing argument becomes an empty path. Saving and closing pass that on to the instance,
  // while opening refuses it through requiredPath.
  const solidedge::Variant* path = args.find(0);
  return path ? path->asText() : std::string();
}

std::string requiredPath(const solidedge::Args& args, const std::string& command) {
  std::string path = pathArgument(args);
  if (path.empty()) throw solidedge::Failure(solidedge::codes::paramNotFound, command + " needs a file");
  return path;
}

}  // namespace

// Names of automation members are matched without regard to case (COM hands "Open" for "open").
solidedge::Variant ClientCommands::run(const std::string& asked, const solidedge::Args& args) {
  std::string command = asked;
  std::transform(command.begin(), command.end(), command.begin(),
                 [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
  if (command == "ping") return static_cast<std::int32_t>(::getpid());
  if (command == "open") {
    m_instance.openDocument(requiredPath(args, command));
    return {};
  }
  if (command == "save") {
    m_instance.saveDocument(pathArgument(args));
    return {};
  }
  if (command == "close") {
    m_instance.closeDocument(pathArgument(args));
    return {};
  }
  if (command == "list") {
    solidedge::Variant::List names;
    for (const std::string& name : m_instance.documentNames())
      names.emplace_back(name);
    return names;
  }
  if (command == "answer") return m_instance.answerDialog();
  if (command == "quit") {
    solidedge::Args none;
    m_instance.application()->call(solidedge::ids::application::Quit, none);
    return {};
  }
  throw solidedge::Failure(solidedge::codes::memberNotFound, "Unknown command \"" + asked + "\"");
}

}  // namespace edgesim::server
