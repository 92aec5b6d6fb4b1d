#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Services.h"

// Process census, time stamps, pauses that keep the window responsive, and process control.
class clsSystem3 {
 public:
  explicit clsSystem3(const platform::Services& services);

  std::int32_t liefereProzessAnzahl(const std::string& sProzessName);
  std::string liefereProzessName(std::int32_t lProzessID);
  std::int32_t liefereProzessID(const std::string& sProzessName);

  double TimeStamp(double AdditionalSeconds = 0.0);
  // Whole steps of 100 ms until the time is reached; runs the window's pending events after each step
  // when Events is true.
  void Pause(double Seconds, bool Events);
  void killProzessID(std::int32_t lProzessID);
  bool warteAufProzess(const std::string& sShellKommando, std::int32_t lMaxMinuten,
                       const std::vector<std::string>& ProzessNamen);
  std::string ermittleUserName();

 private:
  bool istZeitErreicht(double Zeitpunkt);
  bool istProzessBeendet(std::int32_t lProzessID);
  void beendeProzesse(const std::vector<std::string>& ProzessNamen);
  std::optional<std::vector<platform::ProcessEntry>> nimmSchnappschuss();

  platform::Services m_services;
};
