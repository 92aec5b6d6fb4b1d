#pragma once

#include <string_view>

// Wildcard match of the whole text, by code point and case-sensitive: "*" any run, "?" one character,
// "#" one digit, "[...]" one character of the group (ranges like A-Z), "[!...]" one character not in it;
// every other character stands for itself. Callers that ignore case lower both texts first.
bool like(std::string_view text, std::string_view pattern);
