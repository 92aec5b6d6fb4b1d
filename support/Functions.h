#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/FileSystem.h"

// Module Functions: the value check and the run log. Every layer writes the log only through
// schreibeLog.

// Checks a value text against a kind code ("E", "N", "NP", "NPZ", "NI", "NPI", "NPZI"; case ignored).
bool pruefeWert(const std::string& value, const std::string& kind);

// Opens the log for appending (created when missing). On failure shows "Log Openerror Code: ..." once
// through the configured message sink and suspends logging for the rest of the program's life.
bool oeffneLog(const std::string& sLogDatei);
// The log has no place (no temporary folder): the next oeffneLog fails with this reason instead of opening.
void setLogUnavailable(std::int32_t number, std::string description);
// Writes one text and CR LF; does nothing while no log is open or logging is suspended.
void schreibeLog(const std::string& text);
void schliesseLog();

// Where the log opens its file and shows its one message; set by the composition root and by tests.
struct LogEnvironment {
  std::shared_ptr<platform::FileSystem> files;
  std::function<void(const std::string&)> showInformation;
};
void configureLog(LogEnvironment environment);
// Back to the state after program start (closed, not suspended); for tests.
void resetLog();
bool logSuspended();
