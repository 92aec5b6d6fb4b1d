#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What guards a long batch against losing or half-changing drafts.
struct SafetyOptions {
  std::optional<std::string> backupFolder;  // --backup DIR: a verified copy of each draft before it is saved
  bool verify = false;                      // --verify: each saved draft checked against what the run claimed
  std::optional<std::string> journal;       // --journal FILE: finished drafts, for taking a run up again
  bool retryFailed = false;                 // --retry-failed: only the drafts the journal has as failed
  std::int32_t timeoutSeconds = 300;        // --timeout SECONDS: per draft, then the application is ended
};
