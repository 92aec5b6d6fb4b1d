/*
 * Cuts a path down to its file name and passes two window requests straight on to the toolkit.
 */
#include "app/WindowFunctions.h"

#include "platform/Factory.h"
#include "support/Text.h"

std::string kuerzeAufDateiname(const std::string& sText) {
  const auto last = sText.find_last_of(platform::pathRules().nameSeparators);
  if (last == std::string::npos) return text::trimBlanks(sText);
  // A text ending in a separator gives an empty name.
  return sText.substr(last + 1);
}

bool setzeFensterImVordergrund(platform::Toolkit& window, bool bTopmost, bool bActivate) {
  return window.setStayOnTop(bTopmost, bActivate);
}

std::int32_t oeffneMitVerknuepfung(platform::Toolkit& window, const std::string& sDatei) {
  return window.openWithAssociatedProgram(sDatei);
}
