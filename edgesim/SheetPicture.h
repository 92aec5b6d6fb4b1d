#pragma once

#include <string>

#include "edgesim/model/Sheet.h"
#include "platform/Metafile.h"

namespace edgesim {

// The sheet's picture as an enhanced metafile, as `CopyEMFToClipboard` puts it on the clipboard: the
// objects seen on it drawn by their geometry (a line by its two end points, a circle by centre and radius,
// an arc by centre, radius, start and sweep angle, a text at its place in its height).
std::string sheetPicture(const Sheet& sheet, platform::MetafileService& metafiles);

}  // namespace edgesim
