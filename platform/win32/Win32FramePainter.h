#pragma once

#include <windows.h>

namespace platform::win32 {

// Sets the text colours of a label, check box, option button or frame caption (the answer to
// WM_CTLCOLORSTATIC and WM_CTLCOLORBTN): blue where the design asks for a blue caption, else the system's
// button text, on the button face. Gives the background brush (a system brush, not to be deleted).
HBRUSH setControlColours(HDC dc, bool blueCaption);

// Paints a frame as a group box draws it, with its caption in the colours above (themed group boxes draw
// theirs in the theme's colour) and in the frame's font, spaced for `dpi`.
void paintFrame(HWND frame, HDC dc, bool blueCaption, UINT dpi);

}  // namespace platform::win32
