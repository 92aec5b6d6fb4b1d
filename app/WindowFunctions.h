#pragma once

#include <cstdint>
#include <string>

#include "platform/Toolkit.h"

// The window helpers of module Functions.

// Everything behind the last "\" or platform separator; without one, the text with blanks trimmed.
std::string kuerzeAufDateiname(const std::string& sText);

// Keeps the window above (or no longer above) all others without moving or sizing it; true on success.
bool setzeFensterImVordergrund(platform::Toolkit& window, bool bTopmost, bool bActivate);

// Opens a file with the program associated with it; above 32 is success, else a failure code.
std::int32_t oeffneMitVerknuepfung(platform::Toolkit& window, const std::string& sDatei);
