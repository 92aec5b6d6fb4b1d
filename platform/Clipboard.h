#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The desktop clipboard that Sorvane and the CAD application share. EdgeSim stores its copied objects
// there as text and a sheet's picture as an enhanced metafile; Sorvane empties it, sees that it changed
// and reads pictures. The clipboard holds one content at a time: each write replaces whatever it held.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string read() = 0;  // empty when the clipboard is empty
  virtual void write(const std::string& content) = 0;
  virtual void clear() = 0;
  // The enhanced metafile on the clipboard (CF_ENHMETAFILE) as its bytes; empty when it holds none.
  virtual std::string readPicture() = 0;
  virtual void writePicture(const std::string& metafile) = 0;
  // A number that changes whenever anyone writes or empties the clipboard, in any format: how a copy
  // command is seen to have taken effect. Only its changes mean something.
  virtual std::uint64_t changeStamp() = 0;
};

}  // namespace platform
