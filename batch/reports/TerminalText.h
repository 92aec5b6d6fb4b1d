#pragma once

#include <string>
#include <string_view>

// A text as the terminal may be shown it: control characters (C0, DEL, C1) and bytes that are no part
// of valid UTF-8 are written as escapes ("\x1b", "\u009b"), so that a file name cannot move the cursor,
// set the title or clear the screen. A backslash stays as it is. Reports and logs keep the text exact.
std::string terminalText(std::string_view text);
