#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "edgesim/client/EdgeSimHost.h"
#include "edgesim/protocol/RuntimeFolder.h"
#include "platform/Factory.h"

int main(int argc, char** argv) {
  platform::ignoreWriteSignals();
  return runBatchProgram(std::vector<std::string>(argv + 1, argv + argc), [] {
    auto host = std::make_shared<edgesim::EdgeSimHost>();
    return BatchConnection{host, [host] { return static_cast<std::uint32_t>(host->serverProcessId()); },
                           edgesim::runtimeFolder};
  });
}
