#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "batch/BatchOptions.h"
#include "batch/BatchRun.h"
#include "batch/reports/ProgressDisplay.h"
#include "exchange/ExchangeSettings.h"
#include "exchange/SheetNameMap.h"
#include "platform/Services.h"
#include "support/clsDirectory.h"

class BatchReporting;
class ConsoleObserver;
class DraftFilter;
class RunFiles;
class SheetPictures;
class clsFileString;
class clsNlsConv;
class clsPPStrings;

// A run that cannot go on, with the exit status and what to say.
struct Stop {
  int status;
  std::string message;
};

// What one SorvaneBatch run holds from its start to its end, beside the program-wide run state
// (run/RunGlobals.h): the start fills it (batch/BatchStart.h), the exchange passes and the dry run go on
// with it, and both take their drafts through prepareDrafts.
struct BatchSession {
  BatchSession(const BatchOptions& options, const BatchEnvironment& environment);
  ~BatchSession();
  BatchSession(const BatchSession&) = delete;
  BatchSession& operator=(const BatchSession&) = delete;

  // Says why the run stops and gives its exit status.
  int say(const Stop& stop);

  // Solid Edge's processes, the sheet-name map, the drafts of the paths or of [Folder], this shard's.
  std::optional<Stop> prepareDrafts();
  // Reports the draft skipped when the filters of its path and time pass it over.
  bool passedOverByFile(const std::string& path);
  // Solid Edge takes file names as UTF-16: a POSIX name whose bytes are not UTF-8 cannot reach it, and
  // the draft fails with that said rather than "File not found".
  bool nameReachesTheApplication(const std::string& path);
  // The question before the exchange gets its default answer, which the report says.
  void answerWarning();
  // The process id of the application reached, 0 when unknown; ending it does nothing then.
  std::uint32_t applicationProcessId() const;
  void endApplication();
  clsFileString& fileString();

  const BatchOptions& options;
  const BatchEnvironment& environment;
  platform::Services services;
  ProgressDisplay progress;
  std::unique_ptr<BatchReporting> reporting;
  std::shared_ptr<clsNlsConv> objNls;
  std::unique_ptr<clsPPStrings> objIni;
  std::vector<std::string> entries;  // the paths given, each as the user gave it
  std::unique_ptr<RunFiles> runFiles;
  SheetNameMap sRepl;
  std::shared_ptr<PathList> colDateien;
  bool bCpyCust = false;
  bool bRepCust = false;
  ExchangeSettings exchangeSettings;
  std::shared_ptr<ConsoleObserver> observer;
  std::shared_ptr<SheetPictures> pictures;
  std::unique_ptr<DraftFilter> filter;

 private:
  bool takes(const std::string& path) const;
  ProgressDisplay::Mode progressMode() const;

  std::unique_ptr<clsFileString> m_fileString;
};
