// EdgeSim, the stand-in Solid Edge: `serve` runs the application on a Unix socket; open, save, close,
// list, answer and quit ask the running one; show prints a draft file.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "edgesim/CommandLine.h"
#include "edgesim/Instance.h"
#include "edgesim/client/Connection.h"
#include "edgesim/protocol/RuntimeFolder.h"
#include "edgesim/server/ServeOptions.h"
#include "edgesim/server/Server.h"
#include "platform/DocumentFile.h"
#include "platform/Factory.h"
#include "solidedge/automation/Failure.h"

namespace {

int serve(const std::vector<std::string>& arguments) {
  edgesim::server::ServeOptions options = edgesim::server::parseServeOptions(arguments);
  options.instance.clipboard = platform::createServices("Sorvane", edgesim::runtimeFolder).clipboard;
  auto instance = std::make_shared<edgesim::Instance>(options.instance);
  edgesim::server::Server server(instance, {edgesim::socketPath(), true});
  for (const std::string& file : options.openFiles)
    instance->openDocument(platform::absoluteDocumentPath(file));
  for (edgesim::FaultRule& rule : options.faults)
    instance->failOn(std::move(rule));
  server.run();
  return 0;
}

solidedge::Variant ask(const std::string& command, std::vector<solidedge::Variant> arguments) {
  const std::string socketPath = edgesim::socketPath();
  std::shared_ptr<edgesim::client::Connection> connection;
  try {
    connection = edgesim::client::Connection::open(socketPath);
  } catch (const solidedge::Failure& failure) {
    if (failure.code() != solidedge::codes::operationUnavailable) throw;
    throw std::runtime_error("EdgeSim is not running (nothing answers at " + socketPath + ")");
  }
  return connection->command(command, std::move(arguments));
}

}  // namespace

int main(int argc, char** argv) {
  // A client that goes away, or a draft written beyond the file-size limit, fails that one write.
  platform::ignoreWriteSignals();
  edgesim::PlatformCommands commands;
  commands.serve = serve;
  commands.ask = ask;
  return edgesim::runCommandLine(std::vector<std::string>(argv + 1, argv + argc), commands);
}
