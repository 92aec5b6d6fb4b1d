#pragma once

#include <memory>
#include <string>
#include <vector>

#include "edgesim/model/PropertySet.h"

namespace edgesim {

// Evaluates property text: each reference %{Name} becomes the value of the first property Name in the
// given sets, or "Error: No reference" when none has that name.
std::string resolvePropertyText(const std::string& text,
                                const std::vector<std::shared_ptr<PropertySet>>& sets);

}  // namespace edgesim
