#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "batch/BatchOptions.h"
#include "batch/BatchRun.h"
#include "edgesim/client/EdgeSimHost.h"
#include "platform/Factory.h"

int main(int argc, char** argv) {
  platform::ignoreWriteSignals();
  const CommandLine line = readCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  std::cout << line.output << std::flush;
  std::cerr << line.errors << std::flush;
  if (!line.options) return line.exitStatus;
  try {
    BatchEnvironment environment;
    environment.services = platform::createServices();
    environment.host = std::make_shared<edgesim::EdgeSimHost>();
    environment.applicationFolder = platform::executableFolder();
    environment.input = &std::cin;
    environment.errors = &std::cerr;
    environment.errorsAreTerminal = platform::standardErrorIsTerminal();
    return runBatch(*line.options, environment);
  } catch (const std::exception& failure) {
    std::cerr << "SorvaneBatch: " << failure.what() << '\n';
  } catch (...) {
    std::cerr << "SorvaneBatch: an unknown failure ended the run\n";
  }
  return batchExit::cannotStart;
}
