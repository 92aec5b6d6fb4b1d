#pragma once

#include <memory>
#include <string>

#include "platform/Metafile.h"

namespace platform::posix {

// Metafiles written with libUEMF and turned into SVG with libemf2svg.
class UemfMetafileService : public MetafileService {
 public:
  std::unique_ptr<MetafileRecorder> record(double width, double height) override;
  BrowserPicture toBrowserPicture(const std::string& metafile) override;
};

}  // namespace platform::posix
