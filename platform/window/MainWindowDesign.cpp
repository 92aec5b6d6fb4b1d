/*
 * Builds one fixed table of rows: the window's own row, then labels, text boxes, a frame with its
 * options, a progress bar and buttons. A row points to its container by name, and a toolkit's
 * methods address controls by the same names, so renaming a row here also means changing the code
 * that uses it. Each call returns a new vector, which the caller may change freely.
 */
#include "platform/window/MainWindowDesign.h"

namespace platform {

std::vector<ControlSpec> mainWindowDesign() {
  // The two container names are held once, so that a child row's parent cannot drift from the
  // container's own row.
  const std::string window = "frmVorlagenAuswahl";
  const std::string frame = "Frame1";
  using K = ControlKind;
  // Places are in twips, 15 to a pixel at the default scale, so the width 6285 is 419 pixels.
  // Places in a frame count from the frame: chkForm at 120, 240 inside Frame1 at 240, 1680 lies at
  // 360, 1920 in the window.
  return {
      {window, K::Window, "", {0, 0, 6285, 5445}, "Auswahl der neuen Vorlage ", "", {}},
      {"frmHead",
       K::Label,
       window,
       {1170, 120, 3975, 255},
       "Label4",
       "",
       {.heading = true, .alignment = TextAlignment::Centre}},
      {"Label1",
       K::Label,
       window,
       {240, 480, 5895, 255},
       "Pfad zum Vorlagenordner (mit \\ abschliessen)",
       "",
       {.bold = true}},
      {"frmPath", K::TextBox, window, {240, 720, 5895, 285}, "", "", {.acceptsFiles = true}},
      {"Label2", K::Label, window, {240, 1080, 4455, 255}, "Neue Vorlagendatei", "", {.bold = true}},
      {"frmNormal", K::TextBox, window, {240, 1320, 4455, 285}, "Normal.dft", "", {.acceptsFiles = true}},
      {frame, K::Frame, window, {240, 1680, 5895, 1455}, "Options", "", {.bold = true, .blueCaption = true}},
      {"chkForm",
       K::CheckBox,
       frame,
       {120, 240, 5535, 375},
       "Austausch per Formnummer. Die .ini-Datei wird ignoriert!",
       "Setzen wenn Austausch gemäß Formnummer erfolgen soll",
       {.wordWrap = true}},
      {"chkCpyCust",
       K::CheckBox,
       frame,
       {120, 600, 4575, 195},
       "Kopieren benutzerdefinierte Variablen",
       "",
       {}},
      {"optCpyCust(0)", K::OptionButton, frame, {360, 840, 3975, 255}, "gleichnamige ersetzen", "", {}},
      {"optCpyCust(1)", K::OptionButton, frame, {360, 1080, 3975, 255}, "gleichnamige uebergehen", "", {}},
      {"lblProc", K::Label, window, {2280, 3240, 1815, 255}, "", "", {}},
      {"minSheet", K::Label, window, {240, 3240, 615, 255}, "", "", {.bold = true}},
      {"maxSheet",
       K::Label,
       window,
       {5640, 3240, 495, 255},
       "",
       "",
       {.bold = true, .alignment = TextAlignment::Right}},
      {"PBar1", K::ProgressBar, window, {240, 3480, 5895, 255}, "", "", {}},
      {"frmErr", K::Label, window, {240, 3960, 5895, 615}, "", "", {.bold = true, .wordWrap = true}},
      {"cmdAuto", K::Button, window, {240, 4800, 975, 495}, "Batch", "", {}},
      {"cmdCancel", K::Button, window, {1560, 4800, 1095, 495}, "Abbruch", "", {}},
      {"cmdLog", K::Button, window, {3480, 4800, 1095, 495}, "Logdatei", "", {}},
      {"cmdStart", K::Button, window, {4920, 4800, 1095, 495}, "Start", "", {}},
  };
}

}  // namespace platform
