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

// The one table of the sheet sizes that form numbers stand for (ISO A series), for EdgeSim and for every
// draft fixture and demo draft (see demo/README.md). Setting one of these form numbers gives the sheet
// its size, as choosing a standard size does in the real program; other numbers, and the custom size
// -2, leave the size as it is.
inline constexpr std::array<StandardSheetSize, 6> standardSheetSizes{{
    {4, "A4 portrait", {0.210, 0.297}},
    {5, "A4 landscape", {0.297, 0.210}},
    {6, "A3", {0.420, 0.297}},
    {7, "A2", {0.594, 0.420}},
    {8, "A1", {0.841, 0.594}},
    {9, "A0", {1.189, 0.841}},
}};

inline std::optional<SheetSize> standardSheetSize(std::int32_t form) {
  for (const StandardSheetSize& standard : standardSheetSizes)
    if (standard.form == form) return standard.size;
  return std::nullopt;
}

}  // namespace edgesim
