#pragma once

#include <windows.h>

#include <string>

#include "platform/window/ControlSpec.h"

namespace platform::win32 {

// Twips to pixels at `dpi` (1440 twips per inch; 15 twips per pixel at 96 DPI), rounded.
int twipsToPixels(int twips, UINT dpi);
RECT pixelsOf(const TwipsRect& place, UINT dpi);

// The native control for a row of the design (not the window): a STATIC, EDIT, BUTTON or progress bar
// with the styles the row asks for, as a child of `parent` with the command id `id`. Its place and font
// are set by the caller, per DPI. `firstInGroup` starts a new group of option buttons (WS_GROUP).
HWND createControl(const ControlSpec& spec, HWND parent, int id, bool firstInGroup);

// The text of a window or control (its caption, or what a text box holds).
std::string windowText(HWND window);

}  // namespace platform::win32
