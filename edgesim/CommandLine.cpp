#include "edgesim/CommandLine.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <stdexcept>

#include "edgesim/Instance.h"
#include "edgesim/MemberCatalog.h"
#include "edgesim/server/ServeOptions.h"
#include "platform/DocumentFile.h"
#include "platform/ServiceError.h"
#include "solidedge/automation/Failure.h"

namespace edgesim {
namespace {

using server::UsageError;

constexpr int exitDone = 0;
constexpr int exitFailed = 1;
constexpr int exitUsage = 2;

std::string usageOf(const PlatformCommands& commands) {
  return "Usage: EdgeSim [serve] [--version-text T] [--window-state N] [--open FILE]...\n"
         "                       [--fail OBJECT:MEMBER[:SKIP[:TIMES[:CODE]]]]...\n"
         "                       [--crash OBJECT:MEMBER[:SKIP]]... [--hang OBJECT:MEMBER[:SKIP]]...\n"
         "                       [--dialog-on OBJECT:MEMBER[:SKIP]]... [--corrupt-save]\n"
         "                       [--corrupt-sheet SHEET]... [--command-latency MS]\n"
         "                       [--dispatch-ids standard|shifted]" +
         commands.usageOptions +
         "\n"
         "       EdgeSim open FILE | save [FILE] | close [FILE] | list | answer | quit\n"
         "       EdgeSim show FILE\n"
         "       EdgeSim members [--dispatch-ids standard|shifted]\n" +
         commands.usageCommands;
}

int ask(const PlatformCommands& commands, const std::string& command,
        const std::vector<std::string>& arguments) {
  // The count is checked before the instance is asked: open needs exactly one file, save and close
  // take one or none, and list and quit take none.
  const bool needsFile = command == "open";
  const bool takesFile = needsFile || command == "save" || command == "close";
  if (arguments.size() > (takesFile ? 1u : 0u) || (needsFile && arguments.empty()))
    throw UsageError("Wrong arguments for " + command);

  std::vector<solidedge::Variant> commandArguments;
  // Made absolute here because the running instance may have a different working directory, where
  // a relative path would mean another file.
  if (!arguments.empty()) commandArguments.emplace_back(platform::absoluteDocumentPath(arguments.front()));
  solidedge::Variant answer = commands.ask(command, std::move(commandArguments));
  // Only list prints its answer; for the other commands a return without an exception is the sign
  // of success.
  if (command == "list") {
    for (const solidedge::Variant& name : answer.asList())
      std::cout << name.asText() << '\n';
  }
  return exitDone;
}

int show(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) throw UsageError("show needs one file");
  std::cout << showFile(arguments.front());
  return exitDone;
}

int members(const std::vector<std::string>& arguments) {
  DispatchIds served = DispatchIds::Standard;
  if (arguments.size() == 2 && arguments[0] == "--dispatch-ids") {
    served = server::parseDispatchIds(arguments[1]);
  } else if (!arguments.empty()) {
    throw UsageError("members takes only --dispatch-ids standard|shifted");
  }
  std::cout << memberCatalogJson(served);
  return exitDone;
}

int run(const std::vector<std::string>& arguments, const PlatformCommands& commands) {
  if (arguments.empty() || arguments.front().starts_with("--")) return commands.serve(arguments);
  const std::string& command = arguments.front();
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  if (command == "serve") return commands.serve(rest);
  if (command == "show") return show(rest);
  if (command == "members") return members(rest);
  if (command == "open" || command == "save" || command == "close" || command == "list" ||
      command == "answer" || command == "quit")
    return ask(commands, command, rest);
  if (auto more = commands.more.find(command); more != commands.more.end()) return more->second(rest);
  if (command == "help" || command == "-h") {
    std::cout << usageOf(commands);
    return exitDone;
  }
  throw UsageError("Unknown command \"" + command + "\"");
}

// Output that could not be written makes the command fail, not succeed.
int withWrittenOutput(int exitCode) {
  // Buffered text may meet a full disk or closed pipe only when flushed, so the stream is tested
  // afterwards. The command's work is already done by then; only the exit code changes.
  std::cout.flush();
  if (!std::cout) throw std::runtime_error(std::string("Cannot write the output: ") + std::strerror(errno));
  return exitCode;
}

}  // namespace

int runCommandLine(const std::vector<std::string>& arguments, const PlatformCommands& commands) {
  // Handlers are tried in order, so the general one for std::exception stands last. A usage error
  // adds the usage text and returns 2, while the other three fall through to the shared return of
  // 1.
  try {
    return withWrittenOutput(run(arguments, commands));
  } catch (const UsageError& error) {
    std::cerr << "EdgeSim: " << error.what() << '\n' << usageOf(commands);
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

}  // namespace edgesim
