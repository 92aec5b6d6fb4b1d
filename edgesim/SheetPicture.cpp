#include "edgesim/SheetPicture.h"

#include <cstddef>
#include <vector>

#include "edgesim/Selection.h"
#include "edgesim/model/ObjectKind.h"

namespace edgesim {

namespace {

// A text without a height in its geometry is drawn 3.5 mm high, the usual height of a title block's text;
// a block occurrence, which EdgeSim keeps as its origin alone, as a cross of 5 mm.
constexpr double defaultTextHeight = 0.0035;
constexpr double markSize = 0.0025;

void drawText(const DrawingObject& object, platform::MetafileRecorder& picture) {
  const std::vector<double>& g = object.geometry;
  if (object.text.empty() || g.size() < 2) return;
  picture.text(g[0], g[1], g.size() >= 3 && g[2] > 0 ? g[2] : defaultTextHeight, object.text);
}

void drawCurve(const std::vector<double>& g, platform::MetafileRecorder& picture) {
  if (g.size() == 3) picture.circle(g[0], g[1], g[2]);
  if (g.size() == 5) picture.arc(g[0], g[1], g[2], g[3], g[4]);
}

void draw(const DrawingObject& object, platform::MetafileRecorder& picture) {
  const std::vector<double>& g = object.geometry;
  switch (object.kind) {
    case ObjectKind::TextBox:
      drawText(object, picture);
      break;
    case ObjectKind::Balloon:
      if (g.size() >= 2) picture.circle(g[0], g[1], 1.5 * defaultTextHeight);
      drawText(object, picture);
      break;
    case ObjectKind::Line2d:
    case ObjectKind::DVLine2d:
    case ObjectKind::Dimension:
      if (g.size() == 4) picture.line(g[0], g[1], g[2], g[3]);
      break;
    case ObjectKind::Circle2d:
    case ObjectKind::DVCircle2d:
      drawCurve(g, picture);
      break;
    case ObjectKind::BlockOccurrence:
      if (g.size() >= 2) {
        picture.line(g[0] - markSize, g[1], g[0] + markSize, g[1]);
        picture.line(g[0], g[1] - markSize, g[0], g[1] + markSize);
      }
      break;
    case ObjectKind::DrawingView:
      break;  // its lines and circles are objects of their own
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
