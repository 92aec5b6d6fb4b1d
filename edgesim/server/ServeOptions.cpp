#include "edgesim/server/ServeOptions.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace edgesim::server {
namespace {

// Empty fields are kept, so "Draft::2" gives "Draft", "" and "2", and an empty text gives one
// empty field. The fields are views into the caller's characters and must not outlive them.
std::vector<std::string_view> splitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t colon = text.find(':');
    fields.push_back(text.substr(0, colon));
    if (colon == std::string_view::npos) return fields;
    text.remove_prefix(colon + 1);
  }
}

std::int64_t parseWhole(std::string_view text, int base, const std::string& what) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // The end check refuses trailing characters such as "12x". A value too large for 64 bits is
  // reported here too, with the same message.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw UsageError("Not a number for " + what + ": \"" + std::string(text) + "\"");
  return value;
}

std::int32_t parseInt32(std::string_view text, const std::string& what) {
  const std::int64_t value = parseWhole(text, 10, what);
  // Parsing in 64 bits first lets 3000000000 be reported as out of range instead of not a number.
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw UsageError("Out of range for " + what + ": \"" + std::string(text) + "\"");
  return static_cast<std::int32_t>(value);
}

// Failure codes are often HRESULTs written in hex (0x80004005); they stand for the same 32 bits.
std::int32_t parseCode(std::string_view text) {
  if (text.starts_with("0x") || text.starts_with("0X")) {
    // std::from_chars does not accept the 0x prefix itself, so it is cut off first. A sign may
    // still follow it: "0x-1" parses as -1 and is refused below.
    const std::int64_t value = parseWhole(text.substr(2), 16, "the failure code");
    if (value < 0 || value > std::numeric_limits<std::uint32_t>::max())
      throw UsageError("Out of range for the failure code: \"" + std::string(text) + "\"");
    // 0x80004005 is 2147500037, which becomes -2147467259 as a signed 32-bit value.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  }
  return parseInt32(text, "the failure code");
}

const std::string& valueOf(const std::vector<std::string>& arguments, std::size_t& index) {
  if (index + 1 >= arguments.size()) throw UsageError(arguments[index] + " needs a value");
  // Moves the caller's index onto the value, so the loop there goes on behind it. The value is
  // taken even when it looks like an option.
  return arguments[++index];
}

}  // namespace

FaultRule parseFaultRule(std::string_view text) {
  std::vector<std::string_view> fields = splitFields(text);
  if (fields.size() < 2 || fields.size() > 5 || fields[1].empty())
    throw UsageError("--fail needs OBJECT:MEMBER[:SKIP[:TIMES[:CODE]]], got \"" + std::string(text) + "\"");
  FaultRule rule;
  rule.object = std::string(fields[0]);
  rule.member = std::string(fields[1]);
  // Only a missing field leaves the default in place; an empty one, as in "A:B::3", is refused as
  // not a number.
  if (fields.size() > 2) rule.skip = parseInt32(fields[2], "the calls to skip");
  if (fields.size() > 3) rule.times = parseInt32(fields[3], "the times to fail");
  // Only the code changes; the description of the rule's default failure is carried over.
  if (fields.size() > 4) rule.failure = solidedge::Failure(parseCode(fields[4]), rule.failure.description());
  if (rule.skip < 0) throw UsageError("The calls to skip cannot be negative");
  if (rule.times < -1) throw UsageError("The times to fail must be -1 (always) or more");
  return rule;
}

FaultRule parseEndingFaultRule(std::string_view text, FaultAction action) {
  const char* option = action == FaultAction::Crash  ? "--crash"
                       : action == FaultAction::Hang ? "--hang"
                                                     : "--dialog-on";
  std::vector<std::string_view> fields = splitFields(text);
  if (fields.size() < 2 || fields.size() > 3 || fields[1].empty())
    throw UsageError(std::string(option) + " needs OBJECT:MEMBER[:SKIP], got \"" + std::string(text) + "\"");
  FaultRule rule;
  rule.object = std::string(fields[0]);
  rule.member = std::string(fields[1]);
  rule.action = action;
  if (fields.size() > 2) rule.skip = parseInt32(fields[2], "the calls to skip");
  if (rule.skip < 0) throw UsageError("The calls to skip cannot be negative");
  return rule;
}

DispatchIds parseDispatchIds(std::string_view text) {
  if (text == "standard") return DispatchIds::Standard;
  if (text == "shifted") return DispatchIds::Shifted;
  throw UsageError("--dispatch-ids takes standard or shifted, not \"" + std::string(text) + "\"");
}

ServeOptions parseServeOptions(const std::vector<std::string>& arguments) {
  ServeOptions options;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& option = arguments[index];
    if (option == "--version-text") {
      options.instance.versionText = valueOf(arguments, index);
    } else if (option == "--window-state") {
      options.instance.windowState = parseInt32(valueOf(arguments, index), "--window-state");
    } else if (option == "--open") {
      options.openFiles.push_back(valueOf(arguments, index));
    } else if (option == "--fail") {
      options.faults.push_back(parseFaultRule(valueOf(arguments, index)));
    } else if (option == "--crash") {
      options.faults.push_back(parseEndingFaultRule(valueOf(arguments, index), FaultAction::Crash));
    } else if (option == "--hang") {
      options.faults.push_back(parseEndingFaultRule(valueOf(arguments, index), FaultAction::Hang));
    } else if (option == "--command-latency") {
      options.instance.commandLatencyMilliseconds =
          parseInt32(valueOf(arguments, index), "--command-latency");
      if (options.instance.commandLatencyMilliseconds < 0)
        throw UsageError("The command latency cannot be negative");
    } else if (option == "--dialog-on") {
      options.faults.push_back(parseEndingFaultRule(valueOf(arguments, index), FaultAction::Dialog));
    } else if (option == "--corrupt-save") {
      options.instance.corruptSave = true;
    } else if (option == "--corrupt-sheet") {
      options.instance.corruptSheets.push_back(valueOf(arguments, index));
    } else if (option == "--dispatch-ids") {
      options.instance.dispatchIds = parseDispatchIds(valueOf(arguments, index));
    } else {
      throw UsageError("Unknown option \"" + option + "\"");
    }
  }
  return options;
}

}  // namespace edgesim::server
