#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "edgesim/model/DrawingObject.h"
#include "edgesim/model/Layer.h"
#include "edgesim/model/Node.h"
#include "solidedge/ObjectModelIds.h"

namespace edgesim {

enum class SectionKind { Working, Background };

// The SectionType by which automation names a section.
inline std::int32_t sectionType(SectionKind kind) {
  return kind == SectionKind::Working ? solidedge::ids::sectionType::Working
                                      : solidedge::ids::sectionType::Background;
}

// A working or background sheet. A working sheet names its background sheet; lengths are metres.
struct Sheet : Node {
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
