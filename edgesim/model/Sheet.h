#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "edgesim/model/DrawingObject.h"
#include "edgesim/model/Layer.h"
#include "edgesim/model/Node.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace edgesim {

// The sections of a draft, in the order of their SectionType numbers. Sheets of the drawing-view and
// block-view sections belong to the object model (they hold what drawing views and blocks show); users
// work on the working and background sheets only.
enum class SectionKind {
  Working = solidedge::ids::sectionType::Working,
  Background = solidedge::ids::sectionType::Background,
  DrawingView = solidedge::ids::sectionType::DrawingView,
  Model2d = solidedge::ids::sectionType::Model2d,
  BlockView = solidedge::ids::sectionType::BlockView,
};
inline constexpr std::array<SectionKind, 5> sectionKinds{SectionKind::Working, SectionKind::Background,
                                                         SectionKind::DrawingView, SectionKind::Model2d,
                                                         SectionKind::BlockView};

// The sections whose sheets users see and work on.
inline bool isUsersSection(SectionKind kind) {
  return kind == SectionKind::Working || kind == SectionKind::Background;
}

// The SectionType by which automation names a section.
inline std::int32_t sectionType(SectionKind kind) {
  return static_cast<std::int32_t>(kind);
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
