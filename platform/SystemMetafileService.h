#pragma once

#include <memory>
#include <string>

#include "platform/Metafile.h"

namespace platform {

// The metafiles of the platform being built for, from the one source of the two that its CMake list
// compiles: posix/UemfMetafileService.cpp writes them with libUEMF and turns them into SVG with
// libemf2svg; win32/GdiMetafileService.cpp draws them through GDI and turns them into PNG by playing them
// into a bitmap that the Windows imaging component encodes (both system parts, nothing to ship).
class SystemMetafileService : public MetafileService {
 public:
  std::unique_ptr<MetafileRecorder> record(double width, double height) override;
  BrowserPicture toBrowserPicture(const std::string& metafile) override;
};

}  // namespace platform
