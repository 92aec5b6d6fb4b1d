#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Services.h"

// Process census, time stamps, pauses that keep the window responsive, and process control.
class clsSystem3 {
 public:
  // Runs the user's pending window events; an empty one runs none.
  using PendingEvents = std::function<void()>;

  // Keeps the clock and the process service of `services`.
  explicit clsSystem3(const platform::Services& services);

  std::int32_t liefereProzessAnzahl(const std::string& sProzessName);
  std::string liefereProzessName(std::int32_t lProzessID);
  std::int32_t liefereProzessID(const std::string& sProzessName);

  double TimeStamp(double AdditionalSeconds = 0.0);
  // Whole steps of 100 ms until the time is reached; runs Events after each step.
  void Pause(double Seconds, const PendingEvents& Events);
  void killProzessID(std::int32_t lProzessID);
  // Runs Events while it waits.
  bool warteAufProzess(const std::string& sShellKommando, std::int32_t lMaxMinuten,
                       const std::vector<std::string>& ProzessNamen, const PendingEvents& Events);
  std::string ermittleUserName();

 private:
  bool istZeitErreicht(double Zeitpunkt);
  bool istProzessBeendet(std::int32_t lProzessID);
  void beendeProzesse(const std::vector<std::string>& ProzessNamen);
  std::optional<std::vector<platform::ProcessEntry>> nimmSchnappschuss();

  std::shared_ptr<platform::Clock> m_clock;
  std::shared_ptr<platform::ProcessService> m_processes;
};
