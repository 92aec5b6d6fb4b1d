// SorvaneBatch's command line: any arguments (NUL-separated in the input) give options, help, the
// version or a usage error with status 2, never an escaping failure.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "batch/BatchOptions.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> arguments;
  while (!input.empty()) {
    const std::size_t end = std::min(input.find('\0'), input.size());
    arguments.emplace_back(input.substr(0, end));
    input.remove_prefix(std::min(end + 1, input.size()));
  }
  const CommandLine line = readCommandLine(arguments);
  if (line.options) {
    if (line.exitStatus != 0) fuzz::brokenRule();
    if (line.options->shard &&
        (line.options->shard->k < 1 || line.options->shard->k > line.options->shard->n))
      fuzz::brokenRule();
    if (line.options->safety.timeoutSeconds < 1) fuzz::brokenRule();
  } else if (line.exitStatus != 0 && line.exitStatus != 2) {
    fuzz::brokenRule();
  }
  return 0;
}
