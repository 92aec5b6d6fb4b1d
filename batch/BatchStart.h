#pragma once

#include <optional>
#include <string>

#include "batch/BatchSession.h"

struct RunSummary;

// The start of a run: configuration, language, settings, template, the paths, the one copy, the places of
// the report and the pictures. What it finds goes into the session; a start that fails says why.
class BatchStart {
 public:
  explicit BatchStart(BatchSession& session) : m_session(session) {}

  std::optional<Stop> start();

 private:
  std::optional<Stop> checkReportPlace(const std::string& report) const;
  RunSummary runSummary() const;
  std::optional<Stop> readArguments();
  std::optional<Stop> readCommands();
  void takeSettings();
  std::optional<Stop> checkTemplate();
  std::string separator() const;

  BatchSession& m_session;
};
