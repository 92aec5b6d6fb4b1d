#pragma once

#include <vector>

#include "platform/qt/ControlSpec.h"

namespace platform {

// The design of frmVorlagenAuswahl: the window first, then its controls in tab order. Containers come
// before the controls they hold.
std::vector<ControlSpec> mainWindowDesign();

}  // namespace platform
