#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "solidedge/automation/ObjectModelIds.h"

namespace edgesim {

// The kinds of objects that EdgeSim's sheets hold, each with the members its automation object has. A kind
// lacks a member as the real one does: a call of it fails as an unknown member. The kinds of the draft type
// library (drawing views, their lines, block occurrences) have the documented member sets; for those of the
// framework support library (text boxes, lines, circles, dimensions, balloons) only a few members are
// documented, and EdgeSim keeps visibility, layer and attribute sets for them.
enum class ObjectKind {
  TextBox,
  Line2d,
  Circle2d,
  Dimension,
  Balloon,
  DrawingView,
  DVLine2d,
  DVCircle2d,
  BlockOccurrence
};

// Which member gives an object's text, if it has one.
enum class TextMember { None, Text, BalloonText };

struct ObjectKindTraits {
  ObjectKind kind;
  std::string_view name;  // the class name; also the "kind" of the draft file
  std::int32_t type;      // what Type gives
  TextMember text;
  bool visible;        // Visible
  bool layer;          // Layer
  bool named;          // Name
  bool attributeSets;  // AttributeSets and IsAttributeSetPresent
};

namespace objectType = solidedge::ids::objectType;

inline constexpr std::array<ObjectKindTraits, 9> objectKinds{{
    {ObjectKind::TextBox, "TextBox", objectType::TextBox, TextMember::Text, true, true, false, true},
    {ObjectKind::Line2d, "Line2d", objectType::Line2d, TextMember::None, true, true, false, true},
    {ObjectKind::Circle2d, "Circle2d", objectType::Circle2d, TextMember::None, true, true, false, true},
    {ObjectKind::Dimension, "Dimension", objectType::Dimension, TextMember::None, true, true, false, true},
    {ObjectKind::Balloon, "Balloon", objectType::Balloon, TextMember::BalloonText, true, true, false, true},
    {ObjectKind::DrawingView, "DrawingView", objectType::DrawingView, TextMember::None, true, true, true,
     true},
    {ObjectKind::DVLine2d, "DVLine2d", objectType::DVLine2d, TextMember::None, false, false, true, true},
    {ObjectKind::DVCircle2d, "DVCircle2d", objectType::DVCircle2d, TextMember::None, false, false, true,
     true},
    {ObjectKind::BlockOccurrence, "BlockOccurrence", objectType::BlockOccurrence, TextMember::None, false,
     true, true, false},
}};

inline const ObjectKindTraits& traitsOf(ObjectKind kind) {
  return objectKinds[static_cast<std::size_t>(kind)];
}

inline const ObjectKindTraits* findObjectKind(std::string_view name) {
  for (const ObjectKindTraits& traits : objectKinds)
    if (traits.name == name) return &traits;
  return nullptr;
}

}  // namespace edgesim
