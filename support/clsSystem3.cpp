/*
 * Finds, counts, starts and ends processes by name or id and waits on the local clock. Each query
 * takes a fresh snapshot of the process list through nimmSchnappschuss. warteAufProzess combines
 * the rest: it ends the named processes, starts a command, checks after each Pause whether time is
 * up or the process is gone, and ends the named processes again.
 */
#include "support/clsSystem3.h"

#include <exception>

#include "platform/Unicode.h"
#include "support/Like.h"
#include "support/Text.h"

namespace {

constexpr double secondsPerDay = 86400.0;
constexpr std::int32_t pauseStepMilliseconds = 100;
constexpr double waitStepSeconds = 10.0;
// A process that survives this many terminations is given up, so beendeProzesse always ends.
constexpr int maximumKillTries = 50;

std::string nameBisNul(const std::string& name) {
  return name.substr(0, name.find('\0'));
}

}  // namespace

clsSystem3::clsSystem3(const platform::Services& services)
    : m_clock(services.clock), m_processes(services.processes) {}

std::int32_t clsSystem3::liefereProzessAnzahl(const std::string& sProzessName) {
  const auto snapshot = nimmSchnappschuss();
  if (!snapshot) return 0;
  std::int32_t count = 0;
  for (const platform::ProcessEntry& entry : *snapshot) {
    // A pattern counts here, whereas liefereProzessID wants the whole name.
    if (like(nameBisNul(entry.exeName), sProzessName)) ++count;
  }
  return count;
}

// An empty text means that no process has this id, or that no snapshot could be taken.
std::string clsSystem3::liefereProzessName(std::int32_t lProzessID) {
  const auto snapshot = nimmSchnappschuss();
  if (!snapshot) return {};
  for (const platform::ProcessEntry& entry : *snapshot) {
    if (static_cast<std::int32_t>(entry.id) == lProzessID) return nameBisNul(entry.exeName);
  }
  return {};
}

std::int32_t clsSystem3::liefereProzessID(const std::string& sProzessName) {
  const auto snapshot = nimmSchnappschuss();
  if (!snapshot) return 0;
  const std::string wanted = platform::toLower(sProzessName);
  for (const platform::ProcessEntry& entry : *snapshot) {
    if (platform::toLower(nameBisNul(entry.exeName)) == wanted) return static_cast<std::int32_t>(entry.id);
  }
  return 0;
}

double clsSystem3::TimeStamp(double AdditionalSeconds) {
  const platform::LocalTime now = m_clock->now();
  // The result counts in days, so noon adds 0.5. Seconds past midnight carry over: 23:59:50 plus
  // 20 seconds is 86410 / 86400, just into the next day.
  return now.dayNumber() + (now.secondsSinceMidnight() + AdditionalSeconds) / secondsPerDay;
}

void clsSystem3::Pause(double Seconds, const PendingEvents& Events) {
  const double end = TimeStamp(Seconds);
  while (end > TimeStamp(0)) {
    m_clock->sleepMilliseconds(pauseStepMilliseconds);
    // Called between the short sleeps, so the caller can go on handling events during a long wait.
    if (Events) Events();
  }
}

void clsSystem3::killProzessID(std::int32_t lProzessID) {
  // 0 and negative ids would address process groups on POSIX.
  if (lProzessID <= 0) return;
  try {
    m_processes->terminate(static_cast<std::uint32_t>(lProzessID), 1);
  } catch (const std::exception&) {
    // A process that cannot be ended stays untouched.
  }
}

bool clsSystem3::warteAufProzess(const std::string& sShellKommando, std::int32_t lMaxMinuten,
                                 const std::vector<std::string>& ProzessNamen, const PendingEvents& Events) {
  beendeProzesse(ProzessNamen);
  const auto lProzessID = static_cast<std::int32_t>(m_processes->start(sShellKommando));
  const double deadline = TimeStamp(lMaxMinuten * 60.0);
  bool beendet = false;
  while (true) {
    Pause(waitStepSeconds, Events);
    // Time is tested first, so a process that ends during the pause in which the deadline passes
    // still counts as not finished.
    if (istZeitErreicht(deadline)) break;
    if (istProzessBeendet(lProzessID)) {
      beendet = true;
      break;
    }
  }
  // The started process is ended here only if its name is in the list.
  beendeProzesse(ProzessNamen);
  return beendet;
}

std::string clsSystem3::ermittleUserName() {
  std::string name;
  try {
    name = m_processes->userName();
  } catch (const std::exception&) {
    return {};
  }
  return platform::toUpper(text::trimBlanks(nameBisNul(name)));
}

bool clsSystem3::istZeitErreicht(double Zeitpunkt) {
  return Zeitpunkt < TimeStamp(0);
}

bool clsSystem3::istProzessBeendet(std::int32_t lProzessID) {
  return liefereProzessName(lProzessID).empty();
}

void clsSystem3::beendeProzesse(const std::vector<std::string>& ProzessNamen) {
  for (const std::string& name : ProzessNamen) {
    std::int32_t lastKilled = 0;
    // The tries count per name, and all processes of that name share them. For one stubborn
    // process the waits add up to 49 times 100 ms, about 5 seconds.
    for (int tries = 0; tries < maximumKillTries; ++tries) {
      const std::int32_t id = liefereProzessID(name);
      if (id <= 0) break;
      // The same process again: it is still shutting down, give it a moment.
      if (id == lastKilled) m_clock->sleepMilliseconds(pauseStepMilliseconds);
      killProzessID(id);
      lastKilled = id;
    }
  }
}

std::optional<std::vector<platform::ProcessEntry>> clsSystem3::nimmSchnappschuss() {
  try {
    return m_processes->snapshot();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
