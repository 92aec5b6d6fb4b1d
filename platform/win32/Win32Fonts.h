#pragma once

#include <windows.h>

#include "platform/window/ControlSpec.h"

namespace platform::win32 {

// The fonts of the main window at one DPI: the dialog font at 8 points, its bold form, and the Verdana
// 9.75 point bold heading. Owns them; the controls that use them must have let go (or be gone) before it
// is destroyed.
class Win32FontSet {
 public:
  explicit Win32FontSet(UINT dpi);
  ~Win32FontSet();
  Win32FontSet(const Win32FontSet&) = delete;
  Win32FontSet& operator=(const Win32FontSet&) = delete;

  HFONT fontFor(const ControlStyle& style) const;

 private:
  HFONT m_regular = nullptr;
  HFONT m_bold = nullptr;
  HFONT m_heading = nullptr;
};

}  // namespace platform::win32
