#pragma once

#include <cstdint>
#include <string>

#include "edgesim/model/Node.h"

namespace edgesim {

struct Attribute : Node {
  static constexpr std::int32_t textType = 8;

  std::string name;
  std::int32_t type = textType;
  std::string value;
};

}  // namespace edgesim
