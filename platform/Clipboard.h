#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The desktop clipboard that Sorvane and the CAD application share. EdgeSim stores its copied objects
// there as text; Sorvane only empties it and sees that it changed.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string read() = 0;  // empty when the clipboard is empty
  virtual void write(const std::string& content) = 0;
  virtual void clear() = 0;
  // A number that changes whenever anyone writes or empties the clipboard, in any format: how a copy
  // command is seen to have taken effect. Only its changes mean something.
  virtual std::uint64_t changeStamp() = 0;
};

}  // namespace platform
