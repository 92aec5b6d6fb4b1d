#include "platform/win32/Win32Fonts.h"

#include <cwchar>

namespace platform::win32 {

namespace {

// A font of `hundredthsOfPoints` points at `dpi` pixels per inch (a negative height asks for the
// character height, as point sizes mean).
GdiObject<HFONT> makeFont(const wchar_t* face, int hundredthsOfPoints, bool bold, UINT dpi) {
  LOGFONTW font{};
  font.lfHeight = -::MulDiv(hundredthsOfPoints, static_cast<int>(dpi), 72 * 100);
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return GdiObject<HFONT>(::CreateFontIndirectW(&font));
}

}  // namespace

// "MS Shell Dlg 2" is the system's dialog font (Tahoma, or its replacement), the size the design was made
// for.
Win32FontSet::Win32FontSet(UINT dpi)
    : m_regular(makeFont(L"MS Shell Dlg 2", 800, false, dpi)),
      m_bold(makeFont(L"MS Shell Dlg 2", 800, true, dpi)),
      m_heading(makeFont(L"Verdana", 975, true, dpi)) {}

HFONT Win32FontSet::fontFor(const ControlStyle& style) const {
  if (style.heading) return m_heading.get();
  return (style.bold ? m_bold : m_regular).get();
}

}  // namespace platform::win32
