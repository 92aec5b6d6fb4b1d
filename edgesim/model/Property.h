#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "edgesim/model/Node.h"
#include "solidedge/automation/Variant.h"

namespace edgesim {

// A document property. Values are text, whole numbers, doubles, booleans or empty (null in a file).
struct Property : Node {
  std::string name;
  std::optional<std::int32_t> id;
  solidedge::Variant value;
};

}  // namespace edgesim
