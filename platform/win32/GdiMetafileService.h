#pragma once

#include <memory>
#include <string>

#include "platform/Metafile.h"

namespace platform::win32 {

// Metafiles drawn through GDI and turned into PNG by playing them into a bitmap that the Windows imaging
// component encodes: both system parts, nothing to ship.
class GdiMetafileService : public MetafileService {
 public:
  std::unique_ptr<MetafileRecorder> record(double width, double height) override;
  BrowserPicture toBrowserPicture(const std::string& metafile) override;
};

}  // namespace platform::win32
