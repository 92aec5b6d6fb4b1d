#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace edgesim {

struct SheetSize {
  double width;   // metres
  double height;  // metres
};

struct StandardSheetSize {
  std::int32_t form;
  const char* name;
  SheetSize size;
};

// The one table of the sheet sizes that form numbers stand for, for EdgeSim and for every draft fixture
// and demo draft (see demo/README.md): the ISO A series (ISO 216) under the paper-size codes of the object
// model (igIsoA5Tall 26 to igIsoA0Wide 37). No source gives the sizes of the other codes, so EdgeSim knows
// none. Setting one of these form numbers gives the sheet its size, as choosing a standard size does in the
// real program; other numbers, and the custom size, leave the size as it is.
inline constexpr std::array<StandardSheetSize, 12> standardSheetSizes{{
    {26, "A5 tall", {0.148, 0.210}},
    {27, "A5 wide", {0.210, 0.148}},
    {28, "A4 tall", {0.210, 0.297}},
    {29, "A4 wide", {0.297, 0.210}},
    {30, "A3 tall", {0.297, 0.420}},
    {31, "A3 wide", {0.420, 0.297}},
    {32, "A2 tall", {0.420, 0.594}},
    {33, "A2 wide", {0.594, 0.420}},
    {34, "A1 tall", {0.594, 0.841}},
    {35, "A1 wide", {0.841, 0.594}},
    {36, "A0 tall", {0.841, 1.189}},
    {37, "A0 wide", {1.189, 0.841}},
}};

// The form of a sheet added to a draft that has no background sheet to take it from (A4 wide).
inline constexpr std::int32_t defaultSheetForm = 29;

inline std::optional<SheetSize> standardSheetSize(std::int32_t form) {
  for (const StandardSheetSize& standard : standardSheetSizes)
    if (standard.form == form) return standard.size;
  return std::nullopt;
}

}  // namespace edgesim
