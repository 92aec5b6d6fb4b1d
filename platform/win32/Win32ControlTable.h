#pragma once

#include <windows.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/window/ControlSpec.h"

namespace platform::win32 {

// A row of the design as built: the row, its native window and its group of option buttons.
struct Win32Control {
  ControlSpec spec;
  HWND handle = nullptr;
  int group = 0;  // option buttons of one group share it
};

// The window and its controls in design order, the window first. Owns none of the native windows (the
// children go with the window).
class Win32ControlTable {
 public:
  void add(Win32Control control);

  bool empty() const { return m_controls.empty(); }
  const Win32Control& window() const { return m_controls.front(); }
  const std::vector<Win32Control>& all() const { return m_controls; }
  // Throws std::out_of_range for an unknown name.
  const Win32Control& named(const std::string& name) const;
  // Also throws std::invalid_argument for a control of another kind.
  const Win32Control& namedOfKind(const std::string& name, ControlKind kind) const;
  // Null for a native window that is not in the table.
  const Win32Control* find(HWND handle) const;
  // The control added last to the container `parent`; null when it holds none yet.
  const Win32Control* lastIn(const std::string& parent) const;

 private:
  std::vector<Win32Control> m_controls;
  std::map<std::string, std::size_t> m_byName;
};

}  // namespace platform::win32
