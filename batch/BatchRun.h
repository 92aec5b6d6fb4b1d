#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "batch/BatchOptions.h"
#include "platform/Factory.h"
#include "platform/Services.h"
#include "solidedge/automation/Host.h"

// What SorvaneBatch runs in: the platform, the way to Solid Edge, its own folder (with Kavrel_V<digits>
// beside it) and its standard streams.
struct BatchEnvironment {
  platform::Services services;
  std::shared_ptr<solidedge::Host> host;
  std::string applicationFolder;
  std::istream* input = nullptr;
  std::ostream* output = nullptr;  // what a run prints: the table of --check-application
  std::ostream* errors = nullptr;
  bool errorsAreTerminal = false;
  // The process id of the CAD application the host reached (started or found), by which a batch ends an
  // application that stops answering; none or 0: unknown, and such an application is not ended.
  std::function<std::uint32_t()> applicationProcessId;
};

namespace batchExit {
constexpr int done = 0;          // every draft changed or unchanged (a dry run: every draft planned)
constexpr int draftsFailed = 1;  // a draft failed or was refused
constexpr int usage = 2;
constexpr int cannotStart = 3;  // no template, no configuration, no CAD application, another Sorvane
}  // namespace batchExit

// The window's Batch without the window, for the drafts the options name: the same checks, log lines
// and results per draft in the same Sorvane.log, no message box; or, with --dry-run, the plan of it with
// nothing changed. Returns the exit status.
int runBatch(const BatchOptions& options, const BatchEnvironment& environment);

// How the program reaches the CAD application: the host, and the process id of the application it last
// started or found.
struct BatchConnection {
  std::shared_ptr<solidedge::Host> host;
  std::function<std::uint32_t()> applicationProcessId;
  // Where the clipboard shared with the application lives, where the platform has no desktop one.
  platform::SharedClipboardFolder clipboardFolder = {};
};

// The program as a whole: reads the command line, prints usage and errors, runs on this process's
// platform services and standard streams with the application that `connect` gives (called only once
// the command line stands), and turns any failure into a message and a status.
int runBatchProgram(const std::vector<std::string>& arguments,
                    const std::function<BatchConnection()>& connect);
