#pragma once

#include <cstdint>
#include <optional>

namespace edgesim {

struct SheetSize {
  double width;   // metres
  double height;  // metres
};

// The sheet sizes that EdgeSim's form numbers stand for (ISO A series; see demo/README.md). Setting one of
// these form numbers gives the sheet its size, as choosing a standard size does in the real program;
// other numbers, and the custom size, leave the size as it is.
inline std::optional<SheetSize> standardSheetSize(std::int32_t form) {
  switch (form) {
    case 4:
      return SheetSize{0.210, 0.297};
    case 5:
      return SheetSize{0.297, 0.210};
    case 6:
      return SheetSize{0.420, 0.297};
    case 7:
      return SheetSize{0.594, 0.420};
    case 8:
      return SheetSize{0.841, 0.594};
    case 9:
      return SheetSize{1.189, 0.841};
    default:
      return std::nullopt;
  }
}

}  // namespace edgesim
