#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/MainWindowDesign.h"
#include "platform/win32/ScopedHandle.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Toolkit.h"
#include "tests/common/ToolkitChecks.h"

namespace platform::win32 {
namespace {

// A control's place in the client area of its container.
RECT placeInParent(HWND control) {
  RECT place{};
  ::GetWindowRect(control, &place);
  ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// 1440 twips per inch at `dpi` pixels per inch; position and size each rounded to whole pixels.
RECT expectedPlace(const TwipsRect& twips, int dpi) {
  const auto pixels = [dpi](int value) { return static_cast<LONG>(std::lround(value * dpi / 1440.0)); };
  return {pixels(twips.left), pixels(twips.top), pixels(twips.left) + pixels(twips.width),
          pixels(twips.top) + pixels(twips.height)};
}

void expectRect(const RECT& actual, const RECT& expected) {
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.right, expected.right);
  EXPECT_EQ(actual.bottom, expected.bottom);
}

LOGFONTW fontOf(HWND control) {
  LOGFONTW font{};
  ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
  return font;
}

// The text colour that the window gives a static or button control for painting.
COLORREF paintColourOf(Win32Toolkit& toolkit, HWND control) {
  const platform::win32::DeviceContext dc(::CreateCompatibleDC(nullptr));
  ::SendMessageW(toolkit.handle("frmVorlagenAuswahl"), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()),
                 reinterpret_cast<LPARAM>(control));
  return ::GetTextColor(dc.get());
}

// How many pixels of each kind a control paints into a bitmap of its size (WM_PRINTCLIENT): blue ones
// and dark ones (text and lines in the plain colour).
struct PaintedPixels {
  int blue = 0;
  int dark = 0;
};

PaintedPixels paintedPixelsOf(HWND control, int topRows) {
  RECT area{};
  ::GetClientRect(control, &area);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), area.right, -area.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const platform::win32::DeviceContext dc(::CreateCompatibleDC(nullptr));
  const platform::win32::GdiObject<HBITMAP> bitmap(
      ::CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const HGDIOBJ previous = ::SelectObject(dc.get(), bitmap.get());
  ::SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
  PaintedPixels counted;
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  for (int index = 0; index < area.right * std::min<int>(topRows, area.bottom); ++index) {
    const int blue = pixels[index] & 0xFF;
    const int green = (pixels[index] >> 8) & 0xFF;
    const int red = (pixels[index] >> 16) & 0xFF;
    if (blue > 180 && red < 110 && green < 110) ++counted.blue;
    if (blue < 110 && red < 110 && green < 110) ++counted.dark;
  }
  ::SelectObject(dc.get(), previous);  // a bitmap selected into a context cannot be deleted
  return counted;
}

TEST(Win32ToolkitLayout, EveryControlSitsAtItsTwipsPlaceInItsContainerAt96Dpi) {
  Win32Toolkit toolkit{mainWindowDesign()};
  ASSERT_EQ(::GetDpiForWindow(toolkit.handle("frmVorlagenAuswahl")), 96U);
  const std::vector<ControlSpec> design = mainWindowDesign();
  for (auto row = design.begin() + 1; row != design.end(); ++row) {
    SCOPED_TRACE(row->name);
    HWND control = toolkit.handle(row->name);
    EXPECT_EQ(::GetParent(control), toolkit.handle(row->parent));
    expectRect(placeInParent(control), expectedPlace(row->place, 96));
  }
  // Samples in pixels; the options of Frame1 lie relative to the frame.
  expectRect(placeInParent(toolkit.handle("frmPath")), {16, 48, 16 + 393, 48 + 19});
  expectRect(placeInParent(toolkit.handle("optCpyCust(1)")), {24, 72, 24 + 265, 72 + 17});
}

TEST(Win32ToolkitLayout, FixedSizeWindowWithoutMaximiseButton) {
  Win32Toolkit toolkit{mainWindowDesign()};
  HWND window = toolkit.handle("frmVorlagenAuswahl");
  RECT client{};
  ::GetClientRect(window, &client);
  EXPECT_EQ(client.right, 419);   // 6285 twips
  EXPECT_EQ(client.bottom, 363);  // 5445 twips
  const auto style = ::GetWindowLongPtrW(window, GWL_STYLE);
  EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);
  EXPECT_EQ(style & WS_THICKFRAME, 0);
  EXPECT_NE(style & WS_MINIMIZEBOX, 0);
  EXPECT_NE(style & WS_SYSMENU, 0);
  EXPECT_EQ(toolkit.text("frmVorlagenAuswahl"), "Auswahl der neuen Vorlage ");
}

TEST(Win32ToolkitLayout, AHigherDpiGivesMorePixelsForTheSameTwips) {
  Win32Toolkit toolkit{mainWindowDesign()};
  HWND window = toolkit.handle("frmVorlagenAuswahl");
  RECT suggested{100, 50, 800, 700};
  ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  const std::vector<ControlSpec> design = mainWindowDesign();
  for (auto row = design.begin() + 1; row != design.end(); ++row) {
    SCOPED_TRACE(row->name);
    expectRect(placeInParent(toolkit.handle(row->name)), expectedPlace(row->place, 144));
  }
  RECT outer{};
  ::GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, 100);
  EXPECT_EQ(outer.top, 50);
  EXPECT_EQ(fontOf(toolkit.handle("frmHead")).lfHeight, -20);  // 9.75 points at 144 DPI
}

TEST(Win32ToolkitLayout, FontsAndTheBlueBoldCaptionOfTheFrame) {
  Win32Toolkit toolkit{mainWindowDesign()};
  const LOGFONTW heading = fontOf(toolkit.handle("frmHead"));
  EXPECT_EQ(toUtf8(heading.lfFaceName), "Verdana");
  EXPECT_EQ(heading.lfHeight, -13);  // 9.75 points at 96 DPI
  EXPECT_EQ(heading.lfWeight, FW_BOLD);
  EXPECT_EQ(fontOf(toolkit.handle("Label1")).lfWeight, FW_BOLD);
  EXPECT_EQ(fontOf(toolkit.handle("lblProc")).lfWeight, FW_NORMAL);
  EXPECT_EQ(fontOf(toolkit.handle("lblProc")).lfHeight, -11);  // 8 points

  EXPECT_EQ(fontOf(toolkit.handle("Frame1")).lfWeight, FW_BOLD);
  EXPECT_EQ(paintColourOf(toolkit, toolkit.handle("Frame1")), RGB(0, 0, 255));
  // The caption is painted in it, in the row of the frame's top edge; no text of the plain colour there.
  const PaintedPixels caption = paintedPixelsOf(toolkit.handle("Frame1"), 12);
  EXPECT_GT(caption.blue, 20);
  EXPECT_EQ(caption.dark, 0);
  // The options inside keep the window's plain look.
  EXPECT_EQ(fontOf(toolkit.handle("chkForm")).lfWeight, FW_NORMAL);
  EXPECT_EQ(paintColourOf(toolkit, toolkit.handle("chkForm")), ::GetSysColor(COLOR_BTNTEXT));

  const auto alignment = [&](const char* name) {
    return ::GetWindowLongPtrW(toolkit.handle(name), GWL_STYLE) & SS_TYPEMASK;
  };
  EXPECT_EQ(alignment("frmHead"), SS_CENTER);
  EXPECT_EQ(alignment("maxSheet"), SS_RIGHT);
  EXPECT_EQ(alignment("frmErr"), SS_LEFT);  // wraps its two lines
  EXPECT_EQ(alignment("Label1"), SS_LEFTNOWORDWRAP);
}

// The manifest of the program (linked into this test too) asks for common controls 6.
TEST(Win32ToolkitLayout, ControlsComeFromCommonControlsSix) {
  Win32Toolkit toolkit{mainWindowDesign()};
  std::wstring path(1024, L'\0');
  path.resize(::GetModuleFileNameW(::GetModuleHandleW(L"comctl32.dll"), path.data(), 1024));
  const std::string loaded = toUtf8(path);
  EXPECT_NE(loaded.find("common-controls"), std::string::npos) << loaded;
  EXPECT_NE(loaded.find("_6.0."), std::string::npos) << loaded;
}

TEST(Win32ToolkitLayout, DesignTextsAndToolTips) {
  Win32Toolkit toolkit{mainWindowDesign()};
  EXPECT_EQ(toolkit.text("frmNormal"), "Normal.dft");
  EXPECT_EQ(toolkit.text("Frame1"), "Options");
  EXPECT_EQ(toolkit.text("Label1"), "Pfad zum Vorlagenordner (mit \\ abschliessen)");
  EXPECT_EQ(toolkit.toolTip("chkForm"), "Setzen wenn Austausch gemäß Formnummer erfolgen soll");
  EXPECT_EQ(toolkit.toolTip("frmPath"), "");
  toolkit.setToolTip("frmPath", "Ordner der neuen Vorlage");
  toolkit.setToolTip("chkForm", "Formnummer");
  EXPECT_EQ(toolkit.toolTip("frmPath"), "Ordner der neuen Vorlage");
  EXPECT_EQ(toolkit.toolTip("chkForm"), "Formnummer");
  toolkit.setToolTip("chkForm", "");
  EXPECT_EQ(toolkit.toolTip("chkForm"), "");
}

TEST(Win32ToolkitLayout, DesignMustBeginWithTheWindowAndNamesMustExist) {
  EXPECT_THROW(Win32Toolkit({{"lbl", ControlKind::Label, "", {}, "", "", {}}}), std::invalid_argument);
  Win32Toolkit toolkit{mainWindowDesign()};
  sorvane_tests::expectUnknownNamesAndWrongKindsRefused(toolkit);
}

TEST(Win32ToolkitLayout, ControlStateRoundTrips) {
  Win32Toolkit toolkit{mainWindowDesign()};
  EXPECT_EQ(toolkit.progressMaximum("PBar1"), 100);
  sorvane_tests::expectControlStateRoundTrips(toolkit);
  EXPECT_FALSE(toolkit.visible("frmVorlagenAuswahl"));
  toolkit.setText("frmErr", "Fehler: Zeile eins\r\nZeile zwei");
  toolkit.setText("frmVorlagenAuswahl", "Sorvane  1.0.0");
  toolkit.setText("frmPath", "C:\\Vorlagen\\Größe\\");
  EXPECT_EQ(toolkit.text("frmErr"), "Fehler: Zeile eins\r\nZeile zwei");
  EXPECT_EQ(toolkit.text("frmVorlagenAuswahl"), "Sorvane  1.0.0");
  EXPECT_EQ(toolkit.text("frmPath"), "C:\\Vorlagen\\Größe\\");

  toolkit.setFocus("frmNormal");
  EXPECT_EQ(::GetFocus(), toolkit.handle("frmNormal"));

  toolkit.setValue("PBar1", 5);
  EXPECT_EQ(toolkit.value("PBar1"), 5);
}

TEST(Win32ToolkitLayout, OptionButtonsFormOneGroupAndCheckBoxesHoldTheirValue) {
  Win32Toolkit toolkit{mainWindowDesign()};
  sorvane_tests::expectOptionButtonsFormOneGroup(toolkit);

  toolkit.setValue("chkForm", 1);
  toolkit.setValue("optCpyCust(1)", 1);
  EXPECT_EQ(toolkit.value("chkForm"), 1);  // an option of the frame leaves its check boxes alone
  EXPECT_EQ(toolkit.value("chkCpyCust"), 0);
  toolkit.setValue("chkForm", 0);
  EXPECT_EQ(toolkit.value("chkForm"), 0);
  // A click on an option button clears the other of its group, as Windows does it.
  ::SendMessageW(toolkit.handle("optCpyCust(0)"), BM_CLICK, 0, 0);
  EXPECT_EQ(toolkit.value("optCpyCust(0)"), 1);
  EXPECT_EQ(toolkit.value("optCpyCust(1)"), 0);
}

}  // namespace
}  // namespace platform::win32
