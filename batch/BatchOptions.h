#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/safety/SafetyOptions.h"
#include "batch/selection/FilterOptions.h"
#include "batch/selection/Shard.h"

// What the command line of SorvaneBatch asks for. Unset values take the window's stored settings.
struct BatchOptions {
  enum class CopyCustom { Replace, Skip };

  std::vector<std::string> paths;       // folders ("/*": and all below) and drafts; none: [Folder]
  std::optional<std::string> listFile;  // more paths, one a line; "-" is standard input
  std::optional<std::string> templateFile;
  std::optional<bool> byForm;  // --by-form true, --by-name false
  std::optional<CopyCustom> copyCustom;
  std::optional<std::string> configFolder;
  std::optional<std::string> language;
  std::optional<Shard> shard;
  bool dryRun = false;
  // Check what the application answers to every member and command a run uses, change nothing.
  bool checkApplication = false;
  std::optional<std::string> report;    // CSV, JSON or HTML by its extension
  std::optional<std::string> pictures;  // folder of the sheets' pictures
  bool quiet = false;
  // The pause after each select-all and command; the wait for its effect follows it either way.
  std::optional<double> pauseSeconds;
  SafetyOptions safety;
  FilterOptions filters;
  // A replaced background sheet takes the name of the template sheet it got.
  bool renameSheets = false;
};

// The command line read: either options to run with, or an end right away (help, version, a usage
// error) with what to print and the exit status (0 for help and version, 2 for a usage error).
struct CommandLine {
  std::optional<BatchOptions> options;
  int exitStatus = 0;
  std::string output;  // for standard output
  std::string errors;  // for standard error: the error and the usage
};

inline constexpr const char* batchVersionText = "SorvaneBatch 1.0.0";

CommandLine readCommandLine(const std::vector<std::string>& arguments);  // without the program's name
