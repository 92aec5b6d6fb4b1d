#include "run/CommandSettings.h"

#include <cstdint>
#include <optional>

#include "platform/NumberText.h"
#include "platform/Unicode.h"
#include "run/SectionReading.h"
#include "support/Text.h"
#include "support/clsNlsConv.h"
#include "support/clsPPStrings.h"

namespace {

std::optional<std::int32_t> wholeNumberOf(const std::string& text) {
  const std::optional<double> number = platform::parseNumber(text);
  return number ? platform::wholeNumber(*number) : std::nullopt;
}

// Takes one "Key=number" line; false when it is none of the keys or its number does not fit the key.
bool nimmZeile(const std::string& entry, ExchangeSettings& settings) {
  const std::size_t equals = entry.find('=');
  if (equals == std::string::npos) return false;
  const std::string key = platform::toLower(text::trimBlanks(entry.substr(0, equals)));
  const std::optional<std::int32_t> number = wholeNumberOf(entry.substr(equals + 1));
  if (!number) return false;
  if (key == "effectwait") {
    if (*number < 0) return false;
    settings.effectWaitSeconds = *number;
    return true;
  }
  CommandNumbers& commands = settings.commands;
  std::int32_t* command = key == "copy"             ? &commands.copy
                          : key == "delete"         ? &commands.deleteSelection
                          : key == "paste"          ? &commands.paste
                          : key == "backgroundview" ? &commands.backgroundView
                          : key == "workingview"    ? &commands.workingView
                                                    : nullptr;
  if (command == nullptr || *number <= 0) return false;
  *command = *number;
  return true;
}

}  // namespace

bool leseBefehle(clsPPStrings& objIni, const std::string& sIniDatei, clsNlsConv& objNls,
                 ExchangeSettings& settings, std::string& sMeldung) {
  sMeldung.clear();
  if (!objIni.getSecData(sIniDatei, "Commands", section::sheetnameComments, true, section::trailer)) {
    sMeldung = objIni.getError();
    return false;
  }
  const auto entries = objIni.getSecDataColl();
  if (!entries) return true;
  // Nothing is taken from a section with a wrong line: the run does not start with half of it.
  ExchangeSettings read = settings;
  for (const std::string& entry : *entries) {
    if (entry.empty() || nimmZeile(entry, read)) continue;
    sMeldung = objNls.text("modMain.invCommand", {entry, sIniDatei});
    return false;
  }
  settings = read;
  return true;
}
