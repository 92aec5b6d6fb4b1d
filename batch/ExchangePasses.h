#pragma once

#include <memory>
#include <optional>
#include <string>

#include "batch/BatchSession.h"

class DraftSafety;
class FilterGuard;

// The run itself: the log as a Batch click writes it, and the exchange over the session's drafts in
// passes, one per application: an application lost is ended and a new one takes the drafts left.
class ExchangePasses {
 public:
  explicit ExchangePasses(BatchSession& session);
  ~ExchangePasses();
  ExchangePasses(const ExchangePasses&) = delete;
  ExchangePasses& operator=(const ExchangePasses&) = delete;

  std::optional<Stop> run();

 private:
  static constexpr int maxRestartsInARow = 3;

  void openLog();
  void endLog();
  std::optional<Stop> makeSafety();
  std::optional<Stop> exchangeRun();
  std::optional<Stop> exchangePass(const PathList& drafts);
  std::optional<Stop> stopOfProcessing(const std::string& status);

  BatchSession& m_session;
  std::unique_ptr<DraftSafety> m_safety;
  std::unique_ptr<FilterGuard> m_filterGuard;  // when the filter reads properties
};
