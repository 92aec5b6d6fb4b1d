#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "edgesim/model/DrawingObject.h"
#include "edgesim/model/Layer.h"
#include "edgesim/model/Node.h"

namespace edgesim {

enum class SectionKind { Working, Background };

// A working or background sheet. A working sheet names its background sheet; lengths are metres.
struct Sheet : Node {
  static constexpr std::int32_t customSize = -2;

  SectionKind section = SectionKind::Working;
  std::string name;
  std::string background;  // working sheets only; empty: none
  std::int32_t form = 0;
  double width = 0.0;
  double height = 0.0;
  std::vector<std::shared_ptr<Layer>> layers;
  std::vector<std::shared_ptr<DrawingObject>> objects;
};

}  // namespace edgesim
