#pragma once

#include <string>

namespace platform {

// The desktop clipboard that Sorvane and the CAD application share. EdgeSim stores its copied objects
// there as text; Sorvane only empties it.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string read() = 0;  // empty when the clipboard is empty
  virtual void write(const std::string& content) = 0;
  virtual void clear() = 0;
};

}  // namespace platform
