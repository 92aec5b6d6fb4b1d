// EdgeSim, the stand-in Solid Edge: `serve` runs the application; open, save, close, list and quit ask the
// running one; show prints a draft file. Exit 0 done, 1 failed (reason on stderr), 2 usage.
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "edgesim/Instance.h"
#include "edgesim/client/Connection.h"
#include "edgesim/server/ServeOptions.h"
#include "edgesim/server/Server.h"
#include "platform/Factory.h"
#include "platform/ServiceError.h"
#include "solidedge/automation/Failure.h"

namespace {

using edgesim::server::UsageError;

constexpr int exitDone = 0;
constexpr int exitFailed = 1;
constexpr int exitUsage = 2;

constexpr const char* usage =
    "Usage: EdgeSim [serve] [--version-text T] [--window-state N] [--open FILE]...\n"
    "                       [--fail OBJECT:MEMBER[:SKIP[:TIMES[:CODE]]]]...\n"
    "       EdgeSim open FILE | save [FILE] | close [FILE] | list | quit\n"
    "       EdgeSim show FILE\n";

std::string absolute(const std::string& path) {
  return path.empty() ? path : std::filesystem::absolute(path).lexically_normal().string();
}

int serve(const std::vector<std::string>& arguments) {
  edgesim::server::ServeOptions options = edgesim::server::parseServeOptions(arguments);
  options.instance.clipboard = platform::createServices().clipboard;
  auto instance = std::make_shared<edgesim::Instance>(options.instance);
  edgesim::server::Server server(instance, {platform::edgeSimSocketPath(), true});
  for (const std::string& file : options.openFiles)
    instance->openDocument(absolute(file));
  for (edgesim::FaultRule& rule : options.faults)
    instance->failOn(std::move(rule));
  server.run();
  return exitDone;
}

int ask(const std::string& command, const std::vector<std::string>& arguments) {
  const bool needsFile = command == "open";
  const bool takesFile = needsFile || command == "save" || command == "close";
  if (arguments.size() > (takesFile ? 1u : 0u) || (needsFile && arguments.empty()))
    throw UsageError("Wrong arguments for " + command);

  std::vector<solidedge::Variant> commandArguments;
  if (!arguments.empty()) commandArguments.emplace_back(absolute(arguments.front()));
  const std::string socketPath = platform::edgeSimSocketPath();
  std::shared_ptr<edgesim::client::Connection> connection;
  try {
    connection = edgesim::client::Connection::open(socketPath);
  } catch (const solidedge::Failure& failure) {
    if (failure.code() != solidedge::codes::operationUnavailable) throw;
    throw std::runtime_error("EdgeSim is not running (nothing answers at " + socketPath + ")");
  }
  solidedge::Variant answer = connection->command(command, std::move(commandArguments));
  if (command == "list") {
    for (const solidedge::Variant& name : answer.asList())
      std::cout << name.asText() << '\n';
  }
  return exitDone;
}

int show(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) throw UsageError("show needs one file");
  std::cout << edgesim::showFile(arguments.front());
  return exitDone;
}

int run(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments.front().starts_with("--")) return serve(arguments);
  const std::string& command = arguments.front();
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  if (command == "serve") return serve(rest);
  if (command == "show") return show(rest);
  if (command == "open" || command == "save" || command == "close" || command == "list" || command == "quit")
    return ask(command, rest);
  if (command == "help" || command == "-h") {
    std::cout << usage;
    return exitDone;
  }
  throw UsageError("Unknown command \"" + command + "\"");
}

// Output that could not be written makes the command fail, not succeed.
int withWrittenOutput(int exitCode) {
  std::cout.flush();
  if (!std::cout) throw std::runtime_error(std::string("Cannot write the output: ") + std::strerror(errno));
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  // A client that goes away, or a draft written beyond the file-size limit, fails that one write.
  platform::ignoreWriteSignals();
  try {
    return withWrittenOutput(run(std::vector<std::string>(argv + 1, argv + argc)));
  } catch (const UsageError& error) {
    std::cerr << "EdgeSim: " << error.what() << '\n' << usage;
    return exitUsage;
  } catch (const solidedge::Failure& failure) {
    std::cerr << "EdgeSim: " << solidedge::failureText(failure) << '\n';
  } catch (const platform::ServiceError& error) {
    std::cerr << "EdgeSim: " << error.description() << '\n';
  } catch (const std::exception& error) {
    std::cerr << "EdgeSim: " << error.what() << '\n';
  }
  return exitFailed;
}
