#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "edgesim/Instance.h"

namespace edgesim::server {

// A command line that does not fit the usage; the program answers with exit code 2.
class UsageError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// What `EdgeSim serve` is given: the instance's options, the faults to inject and the files to open.
struct ServeOptions {
  Options instance;
  std::vector<FaultRule> faults;
  std::vector<std::string> openFiles;  // in order; the last becomes the active document
};

// --version-text T, --window-state N, --open FILE (repeatable), --fail OBJECT:MEMBER[:SKIP[:TIMES[:CODE]]],
// --crash OBJECT:MEMBER[:SKIP], --hang OBJECT:MEMBER[:SKIP], --dialog-on OBJECT:MEMBER[:SKIP] (each
// repeatable), --corrupt-save, --corrupt-sheet SHEET (repeatable), --command-latency MS, --dispatch-ids
// standard|shifted. Throws UsageError.
ServeOptions parseServeOptions(const std::vector<std::string>& arguments);
DispatchIds parseDispatchIds(std::string_view text);

// OBJECT may be empty (any object); SKIP defaults to 0, TIMES to -1 (every time), CODE (decimal, or hex
// with 0x, as a 32-bit pattern) to E_FAIL.
FaultRule parseFaultRule(std::string_view text);

// A rule that ends the process (Crash), never answers (Hang) or opens a modal dialog (Dialog) at the call
// after SKIP that succeed.
FaultRule parseEndingFaultRule(std::string_view text, FaultAction action);

}  // namespace edgesim::server
