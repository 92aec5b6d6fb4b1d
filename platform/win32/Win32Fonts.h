#pragma once

#include <windows.h>

#include "platform/win32/ScopedHandle.h"
#include "platform/window/ControlSpec.h"

namespace platform::win32 {

// The fonts of the main window at one DPI: the dialog font at 8 points, its bold form, and the Verdana
// 9.75 point bold heading. Owns them; the controls that use them must have let go (or be gone) before it
// is destroyed.
class Win32FontSet {
 public:
  explicit Win32FontSet(UINT dpi);

  HFONT fontFor(const ControlStyle& style) const;

 private:
  GdiObject<HFONT> m_regular;
  GdiObject<HFONT> m_bold;
  GdiObject<HFONT> m_heading;
};

}  // namespace platform::win32
