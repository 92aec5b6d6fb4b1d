/*
 * Checks value texts against kind codes and keeps the run log. The log functions share one
 * LogState: configureLog supplies the file system and message sink, oeffneLog opens the file,
 * schreibeLog appends to it and schliesseLog closes it. A failed opening suspends logging, after
 * which these calls do nothing until resetLog.
 */
#include "support/Functions.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

#include "platform/ServiceError.h"
#include "support/NumberText.h"
#include "support/Text.h"

bool pruefeWert(const std::string& value, const std::string& kind) {
  const std::string code = text::toUpper(kind);
  if (code == "E") return !text::trimBlanks(value).empty();
  // A kind that is not listed puts no condition on the value.
  if (code != "N" && code != "NP" && code != "NPZ" && code != "NI" && code != "NPI" && code != "NPZI")
    return true;

  const std::optional<double> number = parseNumber(value);
  if (!number) return false;
  // The sign is judged in single precision: 1e-50 becomes 0, so "NPZ" accepts it and "NP" does
  // not.
  const float single = static_cast<float>(*number);
  const bool whole = code.size() > 1 && code.back() == 'I';
  if (whole && !wholeNumber(*number)) return false;
  // "NPZ" must be tested before "NP", which is a prefix of it.
  if (code.rfind("NPZ", 0) == 0) return single >= 0.0F;
  if (code.rfind("NP", 0) == 0) return single > 0.0F;
  return true;
}

// The run log's module state: the one open log file, its slot, and whether logging is suspended.
namespace {

struct LogState {
  LogEnvironment environment;
  std::unique_ptr<platform::AppendFile> file;
  std::int16_t iLogNr = 0;
  bool bLogAusgesetzt = false;
  std::optional<platform::ServiceError> unavailable;
};

LogState& logState() {
  static LogState state;
  return state;
}

void closeQuietly(LogState& state) {
  if (state.file) {
    try {
      state.file->close();
    } catch (const std::exception&) {
      // A failed close loses nothing that a retry would save.
    }
  }
  state.file.reset();
  state.iLogNr = 0;
}

void suspendLogging(LogState& state, std::int32_t number, const std::string& description) {
  // Set before the message is shown, so a log call made from the sink already finds logging
  // suspended.
  state.bLogAusgesetzt = true;
  if (state.environment.showInformation) {
    state.environment.showInformation("Log Openerror Code: " + std::to_string(number) +
                                      " Description: " + description + "\r\nLog suspended");
  }
}

}  // namespace

bool oeffneLog(const std::string& sLogDatei) {
  LogState& state = logState();
  if (state.bLogAusgesetzt) return false;
  // Only one log is open at a time; the previous file is closed even if the new one then fails to
  // open.
  closeQuietly(state);
  if (state.iLogNr <= 0) state.iLogNr = 1;
  try {
    // Thrown here so that a reason set beforehand takes the same path to the message and the
    // suspension as a real opening error.
    if (state.unavailable) throw *state.unavailable;
    if (!state.environment.files) {
      throw platform::ServiceError(platform::errors::ioError, "No file system is configured for the log");
    }
    state.file = state.environment.files->openForAppend(sLogDatei);
    return true;
  } catch (const platform::ServiceError& error) {
    suspendLogging(state, error.number(), error.description());
  } catch (const std::exception& error) {
    suspendLogging(state, platform::errors::ioError, error.what());
  }
  state.iLogNr = 0;
  return false;
}

void setLogUnavailable(std::int32_t number, std::string description) {
  logState().unavailable.emplace(number, std::move(description));
}

void schreibeLog(const std::string& text) {
  LogState& state = logState();
  if (state.bLogAusgesetzt || !state.file) return;
  try {
    state.file->write(text + "\r\n");
  } catch (const std::exception&) {
    // A line that cannot be written must not end the run; the log has no channel to report it.
  }
}

void schliesseLog() {
  LogState& state = logState();
  // Nothing is left open in this case, since oeffneLog closes the old file before it can suspend
  // logging.
  if (state.bLogAusgesetzt) return;
  closeQuietly(state);
}

void configureLog(LogEnvironment environment) {
  logState().environment = std::move(environment);
}

// The configured environment stays; only the file, the suspension and the reason set by
// setLogUnavailable are dropped.
void resetLog() {
  LogState& state = logState();
  closeQuietly(state);
  state.bLogAusgesetzt = false;
  state.unavailable.reset();
}

bool logSuspended() {
  return logState().bLogAusgesetzt;
}
