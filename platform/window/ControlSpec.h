#pragma once

#include <string>

namespace platform {

constexpr int twipsPerPixel = 15;

enum class ControlKind { Window, Label, TextBox, Frame, CheckBox, OptionButton, Button, ProgressBar };
enum class TextAlignment { Left, Centre, Right };

// A place in twips; controls inside a frame are placed relative to the frame.
struct TwipsRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct ControlStyle {
  bool bold = false;
  bool heading = false;  // Verdana 9.75 bold
  TextAlignment alignment = TextAlignment::Left;
  bool wordWrap = false;
  bool acceptsFiles = false;
  bool blueCaption = false;
};

// One row of a window design: the window itself has no parent; every other control names its container.
struct ControlSpec {
  std::string name;
  ControlKind kind = ControlKind::Label;
  std::string parent;
  TwipsRect place;
  std::string text;
  std::string toolTip;
  ControlStyle style;
};

}  // namespace platform
