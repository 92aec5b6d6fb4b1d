#pragma once

#include <vector>

#include "platform/window/ControlSpec.h"

// The design of frmVorlagenAuswahl: the window first, then its controls in tab order. Containers come
// before the controls they hold. Every window toolkit (Qt, Win32) builds the window from it.
std::vector<platform::ControlSpec> mainWindowDesign();
