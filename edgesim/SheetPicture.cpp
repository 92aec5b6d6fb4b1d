#include "edgesim/SheetPicture.h"

#include <cstddef>
#include <vector>

#include "edgesim/Selection.h"

namespace edgesim {

namespace {

// A text without a height in its geometry is drawn 3.5 mm high, the usual height of a title block's text.
constexpr double defaultTextHeight = 0.0035;

void draw(const DrawingObject& object, platform::MetafileRecorder& picture) {
  const std::vector<double>& g = object.geometry;
  if (!object.text.empty() && g.size() >= 2) {
    picture.text(g[0], g[1], g.size() >= 3 && g[2] > 0 ? g[2] : defaultTextHeight, object.text);
    return;
  }
  // Geometry read by its size: the kinds that have it share the forms.
  switch (g.size()) {
    case 3:
      picture.circle(g[0], g[1], g[2]);
      break;
    case 4:
      picture.line(g[0], g[1], g[2], g[3]);
      break;
    case 5:
      picture.arc(g[0], g[1], g[2], g[3], g[4]);
      break;
    default:
      // A polyline: its points in pairs.
      for (std::size_t i = 0; g.size() > 5 && i + 3 < g.size(); i += 2)
        picture.line(g[i], g[i + 1], g[i + 2], g[i + 3]);
      break;
  }
}

}  // namespace

std::string sheetPicture(const Sheet& sheet, platform::MetafileService& metafiles) {
  auto picture = metafiles.record(sheet.width, sheet.height);
  for (const auto& object : sheet.objects) {
    if (isSeen(sheet, *object)) draw(*object, *picture);
  }
  return picture->finish();
}

}  // namespace edgesim
